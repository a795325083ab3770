/*
 * Drives a sign-in from the login form. submit() ignores presses while one is running and asks
 * ApiService to sign in, then routes the answer to one of four outcomes. A success reads the saved
 * companies and either goes home or asks the page for a company selection. A refusal of the
 * credentials, a storage failure or any other error shows a dialog and signs out. Loading is
 * cleared only after the chosen outcome has run, and every change to it emits changed().
 */
#include "core/controllers/login_controller.h"

#include "core/backend/api_service.h"
#include "core/controllers/application_controller.h"
#include "core/records/company.h"
#include "core/runtime/navigation.h"

LoginController::LoginController(QObject* parent) : QObject(parent) {}

void LoginController::submit() {
    if (m_loading)
        return;
    setLoading(true);
    ApiService::signin(m_email, m_password).then(this, [this](const ApiResult<bool>& result) {
        if (result.ok())
            signedIn();
        else if (refusedCredentials(result.error()))
            refused();
        else if (result.error().kind == ApiError::Kind::Storage)
            notSaved(result.error().message);
        else
            notConcluded(result.error().reason());
        // Cleared after the outcome handler, so the form stays busy while the companies are read
        // or the dialog is raised.
        setLoading(false);
    });
}

bool LoginController::refusedCredentials(const ApiError& error) {
    // A 4xx whose error still reports the credentials as accepted is not treated as a refusal; it
    // goes to the storage branch or the generic branch instead.
    return !error.credentialsAccepted && error.status >= 400 && error.status < 500;
}

void LoginController::signedIn() {
    QList<Company> companies;
    try {
        companies = ApplicationController().getCompanies();
    } catch (const RecordReadError&) {
        notConcluded(QStringLiteral("a lista de empresas salva não pôde ser lida"));
        return;
    }
    if (companies.isEmpty())
        routes::Navigation::instance().replaceAllWithHome(0);
    else
        emit companySelectionNeeded(companies);
}

void LoginController::refused() {
    routes::Navigation::instance().showMessage(QString::fromUtf8(kFailureTitle),
                                               QString::fromUtf8(kFailureText), QStringLiteral("Fechar"));
    ApiService::signout();
}

void LoginController::notConcluded(const QString& reason) {
    routes::Navigation::instance().showMessage(
        QStringLiteral("Erro"), QString::fromUtf8(kNotConcluded) + reason, QStringLiteral("Fechar"));
    ApiService::signout();
}

void LoginController::notSaved(const QString& text) {
    // The whole message says it already: "Não foi possível salvar a sessão: disco cheio." The
    // previous session stays as it was, and so does the page.
    routes::Navigation::instance().showMessage(QStringLiteral("Erro"), text, QStringLiteral("Fechar"));
    ApiService::signout();
}

void LoginController::setLoading(bool loading) {
    m_loading = loading;
    emit changed();
}
