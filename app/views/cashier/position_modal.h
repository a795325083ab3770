#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/check_cashier.h"
#include "core/records/position_cashier.h"

#include <QList>

namespace cashier {

// "POSIÇÃO ATUAL DO CAIXA": where the open cashier stands, as the two records were when the
// dialog opened (it never fetches them again): the opening value, the sales of each payment
// method, expenses, pickups, complements, the sales total and the closing value, each as "R$",
// a no-break space and the amount ("R$\u00A00,00" for one the backend left out, except the closing
// value, which then reads "não informado", as no closing can be sent without it). It leads to
// the opening value (the check's, not the position's), the cashier's entries, its sales and its
// closing, each opened over it.
class PositionModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PositionModal)

public:
    // Reads the first element of each list: the position and the open-cashier check.
    PositionModal(const QList<PositionCashier>& positions, const QList<CheckCashier>& checks,
                  QWidget* parent = nullptr);

    // Shows a new dialog over everything, 40 % of the window wide; a click beside it closes it.
    static void show(const QList<PositionCashier>& positions, const QList<CheckCashier>& checks);

signals:
    void closeRequested();

private:
    QWidget* buildLines();
    QLayout* buildButtons();
    void showCashierSales();

    PositionCashier m_position;
    CheckCashier m_check;
};

} // namespace cashier
