#pragma once

#include "app/widgets/dialog_card.h"

namespace widgets {

// A card with a green check mark above a centred text; it has no button: whoever shows it
// closes it after its delay.
class SuccessDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SuccessDialog)

public:
    explicit SuccessDialog(const QString& text, QWidget* parent = nullptr);
};

} // namespace widgets
