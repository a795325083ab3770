#include "core/controllers/forget_password_controller.h"

#include "core/backend/api_service.h"
#include "core/runtime/navigation.h"

ForgetPasswordController::ForgetPasswordController(QObject* parent) : QObject(parent) {}

void ForgetPasswordController::submit() {
    if (m_loading)
        return;
    setLoading(true);
    ApiService::forgetPassword(m_email).then(this, [this](const ApiResult<bool>& result) {
        routes::Navigation& navigation = routes::Navigation::instance();
        if (result.ok()) {
            // The page replaced the login page, so the operator stays on it once this closes.
            navigation.showMessage(
                QStringLiteral("Email enviado"),
                QStringLiteral("Você receberá no seu email as instruções para gerar uma nova senha"),
                QStringLiteral("Ok"));
        } else {
            // The fixed text assumes an unknown address; why it failed, under it, tells a
            // network or server failure apart.
            navigation.showFailure(QStringLiteral("Email inválido"),
                                   QStringLiteral("Email não encontrado na nossa base de dados"),
                                   result.error().reason(), QStringLiteral("Fechar"));
        }
        setLoading(false);
    });
}

void ForgetPasswordController::setLoading(bool loading) {
    m_loading = loading;
    emit changed();
}
