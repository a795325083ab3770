/*
 * Sends the password change through ApiService and, on the answer, shows either a success message
 * or a failure carrying the backend's reason. changed is emitted when sending and again once the
 * outcome is shown, and then the object deletes itself.
 */
#include "core/controllers/change_password_controller.h"

#include "core/backend/api_service.h"
#include "core/runtime/navigation.h"

#include <QCoreApplication>

// Without a parent it belongs to the application, so closing the dialog does not destroy it before
// the answer arrives.
ChangePasswordController::ChangePasswordController(QObject* parent)
    : QObject(parent ? parent : QCoreApplication::instance()) {}

void ChangePasswordController::submit(const QString& currentPassword, const QString& newPassword) {
    emit changed();
    ApiService::changePassword(currentPassword, newPassword)
        .then(this, [this](const ApiResult<bool>& result) {
            if (result.ok())
                routes::Navigation::instance().showMessage(
                    QStringLiteral("Senha Alterada"), QStringLiteral("Você alterou sua senha com sucesso!"),
                    QStringLiteral("Ok"));
            else
                routes::Navigation::instance().showFailure(
                    QStringLiteral("Nova senha inválida"),
                    QStringLiteral("Erro ao trocar de senha. Tente novamente ou consulte os requisitos "
                                   "para uma nova senha."),
                    result.error().reason(), QStringLiteral("Fechar"));
            emit changed();
            deleteLater();
        });
}
