#pragma once

#include <QObject>
#include <QString>

// Asks the backend to e-mail the operator instructions for a new password and shows the outcome
// (a failure with why under its text). While a request runs, neither the button nor Enter starts
// another.
class ForgetPasswordController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetPasswordController)

public:
    explicit ForgetPasswordController(QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    void setEmail(const QString& email) { m_email = email; }

    void submit();
    void goToLogin() { emit loginRequested(); }

signals:
    void changed();
    void loginRequested();

private:
    void setLoading(bool loading);

    QString m_email;
    bool m_loading = false;
};
