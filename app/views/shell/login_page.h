#pragma once

#include <QWidget>

class LoginController;

namespace widgets {
class DravikSubmitButton;
class DravikTextFormField;
} // namespace widgets

namespace shell {

// The first screen: "Usuário", "Senha", "Entrar" and the link to the forgotten-password page.
class LoginPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LoginPage)

public:
    explicit LoginPage(QWidget* parent = nullptr);

private:
    void refresh();

    LoginController* m_controller;
    widgets::DravikTextFormField* m_email;
    widgets::DravikTextFormField* m_password;
    widgets::DravikSubmitButton* m_submit;
};

} // namespace shell
