#pragma once

#include "core/backend/api_future.h"

#include <QObject>
#include <QPointer>

#include <chrono>
#include <functional>

// Base of the controllers that change data on the backend (cashiers, entries, customers,
// appointments, supplies, stock adjustments). Each operation notifies, runs its backend call
// without the caller waiting, shows its success dialog and moves on after a delay, or shows
// the failure dialog with why it failed under its text; then notifies again. An operation runs to its end
// even when the screen that started it is gone: its dialogs and navigation go through the application's
// navigation.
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
        std::chrono::milliseconds delay;
        Then then;
        const char* failureText;
    };

    // Asked when an operation ends without an answer (the connection lost, the deadline): whether
    // the backend holds the change all the same. Its true shows the success; anything else, the
    // failure.
    using Confirmation = std::function<ApiFuture<bool>()>;

    // Runs `operation` and shows its outcome; without a confirmation, an operation left without
    // an answer is a failure.
    void run(ApiFuture<bool> operation, const Outcome& outcome, Confirmation confirmLostAnswer = {});

private:
    // Shows the outcome (a failure with its `reason` under the operation's text), then notifies
    // the controller's listeners when it is still there.
    static void tell(const QPointer<BusinessController>& controller, const Outcome& outcome, bool succeeded,
                     const QString& reason);
};
