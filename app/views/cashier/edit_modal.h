#pragma once

#include "app/widgets/field_dialog.h"

class CashierController;

namespace cashier {

// "Alterar Valor de Abertura": a new opening amount for the open cashier. The field starts
// with the current value's shortest decimal text ("150,0" for 150) and keeps digits with a
// comma before the last two as the operator types. "CONFIRMAR" refuses an empty field ("Por
// favor, insira um valor") and an amount above the counter's ceiling, otherwise sends the amount and closes;
// the controller shows the outcome and, on success, a new home page on the sales page. "FECHAR" only closes.
class EditModal final : public widgets::FieldDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditModal)

public:
    EditModal(double openingValue, qint64 cashierId, QWidget* parent = nullptr);

    // Shows a new dialog over the current page; a click beside it closes it.
    static void show(double openingValue, qint64 cashierId);

protected:
    void confirm() override;

private:
    qint64 m_cashierId;
    CashierController* m_controller;
};

} // namespace cashier
