#pragma once

#include "app/widgets/dialog_card.h"

class QLineEdit;

namespace shell {

// "ALTERAR SENHA": current, new and confirmed password. "Confirmar" sends the change when the
// new password and its confirmation match; otherwise it shows the change's error dialog and
// stays open.
class ChangePasswordModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordModal)

public:
    explicit ChangePasswordModal(QWidget* parent = nullptr);

    // Shows a new modal over the current page; a click outside closes it.
    static void show();

signals:
    void closeRequested();

private:
    void confirm();

    QLineEdit* m_current;
    QLineEdit* m_new;
    QLineEdit* m_confirmation;
};

} // namespace shell
