#pragma once

#include "core/backend/api_error.h"
#include "core/records/company.h"

#include <QObject>
#include <QString>

// Signs the operator in with the typed e-mail and password. While a sign-in runs the form
// shows progress and neither the button nor Enter starts another one. A refusal of the e-mail
// and password shows "Login inválido"; a session the store cannot keep says so, with the
// reason ("Não foi possível salvar a sessão: disco cheio."); any other failure says the sign-in
// could not be completed, and why.
class LoginController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginController)

public:
    static constexpr const char* kFailureTitle = "Login inválido";
    static constexpr const char* kFailureText = "Email e/ou senha inválido";
    // Followed by the reason, when the sign-in could not be completed for any other cause than
    // the backend refusing the e-mail and password.
    static constexpr const char* kNotConcluded = "Não foi possível concluir a entrada: ";

    explicit LoginController(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    void setEmail(const QString& email) { m_email = email; }
    void setPassword(const QString& password) { m_password = password; }

    // Starts a sign-in; the outcome is a company selection, the home page or the failure dialog
    // (a session the store cannot keep has a dialog of its own, with the reason).
    void submit();
    // Asks the page to make way for the forgotten-password page.
    void goToForgetPassword() { emit forgetPasswordRequested(); }

signals:
    void changed();
    // The sign-in answer listed companies: the page shows the company selection over itself.
    void companySelectionNeeded(const QList<Company>& companies);
    void forgetPasswordRequested();

private:
    // The backend turned the sign-in request itself down (a 4xx answer to it).
    static bool refusedCredentials(const ApiError& error);
    void signedIn();
    void refused();
    void notConcluded(const QString& reason);
    void notSaved(const QString& text);
    void setLoading(bool loading);

    QString m_email;
    QString m_password;
    bool m_loading = false;
};
