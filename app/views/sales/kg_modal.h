#pragma once

#include "app/widgets/field_dialog.h"

#include <functional>

namespace sales {

// "Balança": the weight of a product sold by weight, in kilograms. The field starts with the
// given weight ("1,0" for 1.0), wholly selected, and keeps digits with a comma before the
// last three (typing 1500 shows "1,500", which is 1.5). Confirming an empty field or a weight
// of 0 shows "Por favor, insira um valor". Otherwise the weight goes to the callback; the
// dialog closes once the callback has taken it (returned true) and stays open when it could
// not. "FECHAR", a click beside it or Escape close it without calling back.
class kGModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(kGModal)

public:
    using OnWeight = std::function<bool(double weight)>;

    kGModal(double startWeight, OnWeight onWeight, QWidget* parent = nullptr);

    // Shows a new dialog over everything on screen; `onClosed` runs once when it goes, however
    // it was closed.
    static void show(double startWeight, OnWeight onWeight, std::function<void()> onClosed = {});

protected:
    void showEvent(QShowEvent* event) override;
    void confirm() override;

private:
    OnWeight m_onWeight;
};

} // namespace sales
