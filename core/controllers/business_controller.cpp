#include "core/controllers/business_controller.h"

#include "core/runtime/navigation.h"

#include <QPointer>

void BusinessController::run(ApiFuture<bool> operation, const Outcome& outcome) {
    emit changed();
    QPointer<BusinessController> self(this);
    operation.then(QCoreApplication::instance(), [self, outcome](const ApiResult<bool>& result) {
        if (result.ok()) {
            routes::showSuccessThen(QString::fromUtf8(outcome.successText), outcome.delay,
                                    [then = outcome.then] {
                                        if (then == Then::HomeSalesPage)
                                            routes::Navigation::instance().replaceAllWithHome(0);
                                        else if (then == Then::HomeSalesHistory)
                                            routes::Navigation::instance().replaceAllWithHome(1);
                                    });
        } else {
            routes::Navigation::instance().showMessage(
                QStringLiteral("Erro"), QString::fromUtf8(outcome.failureText), QStringLiteral("Fechar"));
        }
        if (self)
            emit self->changed();
    });
}
