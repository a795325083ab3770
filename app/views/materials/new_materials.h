#pragma once

#include "app/widgets/dialog_card.h"

#include <functional>
#include <optional>

class MaterialsController;

namespace widgets {
class FormTextField;
}

namespace materials {

// "NOVO INSUMO": a new supply's name, the quantity in stock and the minimum quantity (for the
// alert), each required, the two quantities whole numbers (a negative one passes). The form is
// checked only on "CONFIRMAR", which then sends the supply without waiting for the backend
// (the controller shows the outcome), runs `onMaterialCreated` and asks to be closed at once;
// the typed values go with it. "CANCELAR" asks to be closed and sends nothing.
class NewMaterials final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NewMaterials)

public:
    explicit NewMaterials(std::function<void()> onMaterialCreated, QWidget* parent = nullptr);

signals:
    void closeRequested();

private:
    void confirm();
    // The field's value as a whole number, or its message (shown under it) when it is empty or
    // not a whole number.
    std::optional<qint64> wholeNumber(widgets::FormTextField* field, const QString& required,
                                      const QString& notWhole);

    std::function<void()> m_onMaterialCreated;
    MaterialsController* m_controller;
    widgets::FormTextField* m_name;
    widgets::FormTextField* m_available;
    widgets::FormTextField* m_minimum;
};

} // namespace materials
