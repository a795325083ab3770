#pragma once

#include "core/backend/api_future.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/counter_work.h"
#include "core/controllers/sale_session.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

// Base of the controllers that change data on the backend (cashiers, entries, customers,
// appointments, supplies, stock adjustments). Each operation notifies, runs its backend call
// without the caller waiting, shows its success dialog and moves on after a delay, or shows
// the failure dialog with why it failed under its text; then notifies again. An operation runs to its end
// even when the screen that started it is gone: its dialogs and navigation go through the application's
// navigation.
//
// A step of the counter (an opening, a change of the opening amount, a closing or a reopening of
// the cashier, a cash entry) belongs, as a sale does, to the session, company and page it was asked
// in (Outcome::askedIn): its request and its look-ups speak for that session, and none goes out
// once the operator has signed out of it. Told once the operator has left that page (another
// page, or "Sair" and a sign-in, whoever signed in), its outcome names the step (Outcome::what),
// stays over whatever shows until the operator has read it, and takes no page away.
class BusinessController : public QObject {
    Q_OBJECT

public:
    explicit BusinessController(QObject* parent = nullptr) : QObject(parent) {}

signals:
    void changed();

protected:
    // What follows the success dialog once its delay is over.
    enum class Then { CloseDialog, HomeSalesPage, HomeSalesHistory };

    struct Outcome {
        const char* successText;
        // How long the success dialog shows on the page the operation was asked on; zero: none
        // there, and what follows comes at once.
        std::chrono::milliseconds delay;
        Then then;
        const char* failureText;
        // The counter work the operation is, as the window's close names it ("a abertura do
        // caixa"): under way until its outcome shows. None for an operation the close may cut off.
        const char* work = nullptr;
        // The step of the counter the operation is, for an operator who reads its outcome away
        // from the page it was asked on ("Abertura de caixa na empresa ..., com R$ 100,00, pedida
        // anteriormente."). Empty for an operation that is no such step: told as on its page
        // wherever the operator is.
        QString what;
        // Where the operation was asked, and the session and company a step's requests speak for:
        // a home page follows only while the operator is still on that page.
        SaleSession askedIn = SaleSession::current();
        // Runs once the outcome is told, with it: Unknown when the change may have been made and
        // nothing could tell.
        std::function<void(ChangeOutcome)> told = {};
    };

    // How an operation whose answer does not tell what the backend did finds out, by the rule of
    // lookUpChange (change_look_up.h): a plain refusal, or a request of which nothing went out, was
    // not made; after any other failure `look` asks the backend what it shows of the change (found:
    // the success is shown), twice with a pause between when the request may still be under way
    // (no answer of the backend's own: none, a 5xx, one without its JSON) unless `lookAgain` is
    // false. When nothing can tell (the look-up fails, or cannot go out once its session has
    // ended, or cannot tell, or the change is still not there after the pause), the operator reads
    // `uncertainText` (the change may have been made, and where to check before repeating it),
    // with why under it. A step's `look` asks as the session the step was asked in.
    struct LookUp {
        std::function<ApiFuture<Sighting>()> look;
        QString question;      // what could not be checked: "se o caixa foi aberto"
        QString uncertainText; // "O caixa pode ter sido aberto. Confira ..."
        bool lookAgain = true;
    };

    // Asked after a plain refusal, before the failure is told, while the operator is still on the
    // page the operation was asked on: completes with true when it has told the operator what the
    // refusal means itself, and the failure dialog is not shown.
    using RefusalHandler = std::function<ApiFuture<bool>(const ApiError& refusal)>;

    // Runs `operation` and shows its outcome; without a look-up, every failure is the failure.
    void run(ApiFuture<bool> operation, Outcome outcome, std::optional<LookUp> lookUp = std::nullopt,
             RefusalHandler onRefused = {});
    // The same for an operation started once its controller may be gone (after the operator was
    // asked something): its outcome is shown all the same, and `controller`, when still there,
    // notifies its listeners.
    static void runFor(const QPointer<BusinessController>& controller, ApiFuture<bool> operation,
                       Outcome outcome, std::optional<LookUp> lookUp = std::nullopt,
                       RefusalHandler onRefused = {});

private:
    static void lookUpThenTell(const QPointer<BusinessController>& controller, const Outcome& outcome,
                               const LookUp& lookUp, const ApiError& unclear, CounterWork::Token work);
    static void handleRefusalThenTell(const QPointer<BusinessController>& controller, const Outcome& outcome,
                                      const RefusalHandler& onRefused, const ApiError& refusal,
                                      CounterWork::Token work);
    // Shows the outcome (a failure with its `reason` under the operation's text), then notifies
    // the controller's listeners when it is still there.
    static void tell(const QPointer<BusinessController>& controller, const Outcome& outcome, bool succeeded,
                     const QString& reason);
    // Lets the operation know its outcome was told (Outcome::told).
    static void afterTelling(const Outcome& outcome, ChangeOutcome told);
    static void tellSuccess(const Outcome& outcome);
    // The change may have been made and nothing could tell (`whyUnchecked`): says so, then notifies.
    static void tellUncertain(const QPointer<BusinessController>& controller, const Outcome& outcome,
                              const LookUp& lookUp, const ApiError& unclear, const QString& whyUnchecked);
    static void notify(const QPointer<BusinessController>& controller);
    // Whether the outcome of a step is told away from the page it was asked on.
    static bool awayFromItsPage(const Outcome& outcome);
};
