#pragma once

#include "app/widgets/field_dialog.h"
#include "core/controllers/business_controllers.h"

namespace cashier {

// "Abrir Caixa": the cash a cashier is opened with. The field starts at "0,00", wholly
// selected, and keeps digits with a comma before the last two. A click beside the dialog does
// nothing; Escape closes it. "Abrir" (or Enter) refuses an empty field ("Este campo é
// obrigatório.") and an amount above the counter's ceiling, as a scan into the field gives,
// otherwise closes the dialog and opens the cashier with the amount (the controller shows the
// outcome and, on success, a new home page on the sales page; when the backend refuses it because a
// cashier is open, it shows that cashier and hands its check to `found`). "Cancelar" sends
// nothing and replaces every page with a home page on the sales history.
class OpenCashModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OpenCashModal)

public:
    explicit OpenCashModal(CashierController::OpenCashierFound found = {}, QWidget* parent = nullptr);

    // Shows a new dialog over the current page.
    static void show(CashierController::OpenCashierFound found = {});

protected:
    void showEvent(QShowEvent* event) override;
    void confirm() override;
    void dismiss() override;

private:
    CashierController* m_controller;
    CashierController::OpenCashierFound m_found;
};

} // namespace cashier
