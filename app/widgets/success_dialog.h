#pragma once

#include "app/widgets/dialog_card.h"

class QHBoxLayout;
class QPushButton;

namespace widgets {

// A card with a green check mark above a centred text; it has no button: whoever shows it
// closes it after its delay.
class SuccessDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuccessDialog)

public:
    explicit SuccessDialog(const QString& text, QWidget* parent = nullptr);

    // Puts `detail` under the text, smaller and grey: which work the success is of.
    void setDetail(const QString& detail);
    // Adds an outlined 140 x 38 button to a centred row under the text, its label in the
    // primary colour or in black.
    QPushButton* addAction(const QString& label, const QString& objectName, bool primary);

private:
    QHBoxLayout* m_actions = nullptr;
};

} // namespace widgets
