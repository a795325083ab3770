#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/position_cashier.h"

#include <QList>

#include <optional>

namespace cashiers {

// "DETALHES DO CAIXA": the position of one cashier as it was fetched (never fetched again): when
// and by whom it was opened and closed, its opening, deposit and closing values and notes on the
// left; its complements, pickups, sales by payment method and totals on the right. Dates and
// times are shown as the backend wrote them. An amount that is absent counts as 0; one that is
// not a number shows "R$ -". Without a position only the head row shows.
class CashierDetailsModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CashierDetailsModal)

public:
    static constexpr int kWidth = 1000;

    // Reads the first position of `positions`, when there is one.
    explicit CashierDetailsModal(const QList<PositionCashier>& positions, QWidget* parent = nullptr);

    // Shows a new dialog over everything; its close icon or a click beside it closes it.
    static void show(const QList<PositionCashier>& positions);

signals:
    void closeRequested();

private:
    QWidget* buildHead();
    QWidget* buildSummary() const;
    QWidget* buildOperations() const;

    std::optional<PositionCashier> m_position;
};

} // namespace cashiers
