#pragma once

#include <QWidget>

class ForgetPasswordController;

namespace widgets {
class DravikSubmitButton;
} // namespace widgets

namespace shell {

// "Esqueceu a senha?": asks the backend to e-mail instructions for a new password.
class ForgetPasswordPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetPasswordPage)

public:
    explicit ForgetPasswordPage(QWidget* parent = nullptr);

private:
    ForgetPasswordController* m_controller;
    widgets::DravikSubmitButton* m_send;
};

} // namespace shell
