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
        const QString reason = result.ok() ? QString() : result.error().reason();
        if (!result.ok() && result.error().unanswered() && confirmLostAnswer) {
            confirmLostAnswer().then(application(),
                                     [self, outcome, reason](const ApiResult<bool>& confirmed) {
                                         tell(self, outcome, confirmed.ok() && confirmed.value(), reason);
                                     });
            return;
        }
        tell(self, outcome, result.ok(), reason);
    });
}

void BusinessController::tell(const QPointer<BusinessController>& controller, const Outcome& outcome,
                              bool succeeded, const QString& reason) {
    if (succeeded) {
        routes::showSuccessThen(QString::fromUtf8(outcome.successText), outcome.delay, [then = outcome.then] {
            if (then == Then::HomeSalesPage)
                routes::Navigation::instance().replaceAllWithHome(0);
            else if (then == Then::HomeSalesHistory)
                routes::Navigation::instance().replaceAllWithHome(1);
        });
    } else {
        routes::Navigation::instance().showFailure(
            QStringLiteral("Erro"), QString::fromUtf8(outcome.failureText), reason, QStringLiteral("Fechar"));
    }
    if (controller)
        emit controller->changed();
}
