#pragma once

#include "app/widgets/dialog_card.h"

class QLabel;
class QLineEdit;

namespace shell {

// "ALTERAR SENHA": current, new and confirmed password. "Confirmar" sends the change when the
// new password and its confirmation match; otherwise it sends nothing, says under the fields
// that the confirmation does not match, and stays open for the operator to correct them.
class ChangePasswordModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChangePasswordModal)

public:
    static constexpr const char* kMismatchText = "A confirmação não confere com a nova senha.";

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
    QLabel* m_mismatch;
};

} // namespace shell
