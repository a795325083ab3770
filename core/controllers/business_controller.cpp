#include "core/controllers/business_controller.h"

#include "core/runtime/navigation.h"

#include <QPointer>

namespace {

QObject* application() {
    return QCoreApplication::instance();
}

} // namespace

void BusinessController::run(ApiFuture<bool> operation, const Outcome& outcome,
                             Confirmation confirmLostAnswer) {
    emit changed();
    QPointer<BusinessController> self(this);
    operation.then(application(), [self, outcome, confirmLostAnswer](const ApiResult<bool>& result) {
        if (!result.ok() && result.error().unanswered() && confirmLostAnswer) {
            confirmLostAnswer().then(application(), [self, outcome](const ApiResult<bool>& confirmed) {
                tell(self, outcome, confirmed.ok() && confirmed.value());
            });
            return;
        }
        tell(self, outcome, result.ok());
    });
}

void BusinessController::tell(const QPointer<BusinessController>& controller, const Outcome& outcome,
                              bool succeeded) {
    if (succeeded) {
        routes::showSuccessThen(QString::fromUtf8(outcome.successText), outcome.delay, [then = outcome.then] {
            if (then == Then::HomeSalesPage)
                routes::Navigation::instance().replaceAllWithHome(0);
            else if (then == Then::HomeSalesHistory)
                routes::Navigation::instance().replaceAllWithHome(1);
        });
    } else {
        routes::Navigation::instance().showMessage(
            QStringLiteral("Erro"), QString::fromUtf8(outcome.failureText), QStringLiteral("Fechar"));
    }
    if (controller)
        emit controller->changed();
}
