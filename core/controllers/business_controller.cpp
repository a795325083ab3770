/*
 * Runs a backend operation that answers with a flag and tells the operator its outcome. A success
 * or a plain failure is told at once; a refusal may first go to the caller's refusal handler; an
 * unclear failure may first be checked with a lookup whose answer picks success, failure or an
 * unconfirmed-change notice. Each path ends by calling the outcome's told callback and emitting
 * changed if the controller still exists, and changed is also emitted when the run starts.
 * Continuations use the application object as context and hold only a guarded controller pointer,
 * so the outcome is still told after the controller is gone.
 */
#include "core/controllers/business_controller.h"

#include "core/controllers/unconfirmed_change.h"
#include "core/runtime/navigation.h"

#include <QPointer>

#include <memory>

namespace {

using routes::Navigation;

const QString kErrorTitle = QStringLiteral("Erro");
const QString kCloseButton = QStringLiteral("Fechar");
// Under a success told away from its page, read before anything else is done there.
const QString kReadButton = QStringLiteral("OK");

// The context of every continuation here, so the answers are handled even after the page that
// asked has closed.
QObject* application() {
    return QCoreApplication::instance();
}

} // namespace

void BusinessController::run(ApiFuture<bool> operation, Outcome outcome, std::optional<LookUp> lookUp,
                             RefusalHandler onRefused) {
    runFor(this, std::move(operation), std::move(outcome), std::move(lookUp), std::move(onRefused));
}

void BusinessController::runFor(const QPointer<BusinessController>& controller, ApiFuture<bool> operation,
                                Outcome outcome, std::optional<LookUp> lookUp, RefusalHandler onRefused) {
    notify(controller);
    CounterWork::Token work =
        outcome.work ? CounterWork::instance().begin(QString::fromUtf8(outcome.work)) : nullptr;
    operation.then(application(), [controller, outcome, lookUp, onRefused,
                                   work = std::move(work)](const ApiResult<bool>& result) mutable {
        // Moved into a local, so the counter work ends when this handler returns unless the token
        // is handed to one of the follow-ups below.
        CounterWork::Token step = std::move(work);
        if (result.ok())
            return tell(controller, outcome, true, QString());
        const ApiError& failure = result.error();
        // The refusal handler is used only while the outcome is on its page; away from it, a
        // refusal goes on to the lookup or to the plain failure.
        if (failure.refusedByBackend() && onRefused && !awayFromItsPage(outcome))
            return handleRefusalThenTell(controller, outcome, onRefused, failure, std::move(step));
        if (lookUp)
            return lookUpThenTell(controller, outcome, *lookUp, failure, std::move(step));
        tell(controller, outcome, false, failure.reason());
    });
}

void BusinessController::lookUpThenTell(const QPointer<BusinessController>& controller,
                                        const Outcome& outcome, const LookUp& lookUp, const ApiError& unclear,
                                        CounterWork::Token work) {
    // The lookup's answer is taken as the sighting unchanged; the check decides whether the change
    // was made.
    lookUpChange<Sighting>(
        unclear, lookUp.look, [](const Sighting& sighting) { return sighting; },
        [controller, outcome, lookUp, unclear, work](const CheckedChange<Sighting>& checked) mutable {
            // The counter work lasts until this answer has been told.
            const CounterWork::Token step = std::move(work);
            switch (checked.outcome) {
            case ChangeOutcome::Made:
                return tell(controller, outcome, true, QString());
            case ChangeOutcome::NotMade:
                return tell(controller, outcome, false, unclear.reason());
            case ChangeOutcome::Unknown:
                // The check could not tell either way: the operator gets the unconfirmed-change
                // notice with the reason.
                return tellUncertain(controller, outcome, lookUp, unclear, checked.whyUnknown);
            }
        },
        lookUp.lookAgain);
}

void BusinessController::handleRefusalThenTell(const QPointer<BusinessController>& controller,
                                               const Outcome& outcome, const RefusalHandler& onRefused,
                                               const ApiError& refusal, CounterWork::Token work) {
    onRefused(refusal).then(application(), [controller, outcome, refusal,
                                            work = std::move(work)](const ApiResult<bool>& told) mutable {
        const CounterWork::Token step = std::move(work);
        // Only a handler that completes with true counts as having told the operator itself; the
        // outcome is then reported as not made with no further dialog. An error or false shows the
        // refusal's reason as a plain failure.
        if (told.ok() && told.value()) {
            afterTelling(outcome, ChangeOutcome::NotMade);
            notify(controller);
        } else
            tell(controller, outcome, false, refusal.reason());
    });
}

void BusinessController::tell(const QPointer<BusinessController>& controller, const Outcome& outcome,
                              bool succeeded, const QString& reason) {
    const QString failureText = QString::fromUtf8(outcome.failureText);
    if (succeeded)
        tellSuccess(outcome);
    else if (awayFromItsPage(outcome))
        Navigation::instance().showFailureToRead(kErrorTitle, failureText, outcome.what, reason,
                                                 kCloseButton);
    else
        Navigation::instance().showFailure(kErrorTitle, failureText, reason, kCloseButton);
    // The told callback runs after the dialog has been shown, on every path through this method.
    afterTelling(outcome, succeeded ? ChangeOutcome::Made : ChangeOutcome::NotMade);
    notify(controller);
}

void BusinessController::afterTelling(const Outcome& outcome, ChangeOutcome told) {
    if (outcome.told)
        outcome.told(told);
}

void BusinessController::tellSuccess(const Outcome& outcome) {
    const QString text = QString::fromUtf8(outcome.successText);
    // The dialog id lives in a shared pointer so the button's action, built before
    // showOutcomeToRead returns the id, reads it when pressed.
    if (awayFromItsPage(outcome)) {
        // Over another operator's page, perhaps: the step is named, and no page is taken away.
        auto dialog = std::make_shared<Navigation::DialogId>();
        *dialog = Navigation::instance().showOutcomeToRead(
            text, outcome.what, {{kReadButton, QStringLiteral("counterStepReadButton"), true, [dialog] {
                                      Navigation::instance().closeDialog(*dialog);
                                  }}});
        return;
    }
    // Any Then value other than the two home pages does nothing after the success.
    const auto then = [then = outcome.then, askedOn = outcome.askedIn.place] {
        if (then == Then::HomeSalesPage)
            Navigation::instance().returnHome(0, askedOn);
        else if (then == Then::HomeSalesHistory)
            Navigation::instance().returnHome(1, askedOn);
    };
    // With a zero delay no success message is shown and the follow-up runs at once.
    if (outcome.delay.count() == 0)
        return then();
    routes::showSuccessThen(text, outcome.delay, then);
}

void BusinessController::tellUncertain(const QPointer<BusinessController>& controller, const Outcome& outcome,
                                       const LookUp& lookUp, const ApiError& unclear,
                                       const QString& whyUnchecked) {
    tellUnconfirmedChange(lookUp.uncertainText, lookUp.question, unclear, whyUnchecked,
                          awayFromItsPage(outcome) ? outcome.what : QString());
    afterTelling(outcome, ChangeOutcome::Unknown);
    notify(controller);
}

void BusinessController::notify(const QPointer<BusinessController>& controller) {
    if (controller)
        emit controller->changed();
}

bool BusinessController::awayFromItsPage(const Outcome& outcome) {
    // An outcome with no `what` always counts as being on its page.
    return !outcome.what.isEmpty() && !outcome.askedIn.onItsPage();
}
