#pragma once

#include "app/widgets/dialog_card.h"

namespace sales {

// "Remover Item": asks before a row leaves the cart. "OK" confirms, then asks to close;
// "CANCELAR" only asks to close.
// It takes 30 % of the width it is shown in.
class RemoveItemDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RemoveItemDialog)

public:
    explicit RemoveItemDialog(const QString& itemName, QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void confirmed();
    void closeRequested();
};

} // namespace sales
