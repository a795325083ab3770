#pragma once

#include "app/widgets/dialog_card.h"
#include "core/backend/latest_request.h"
#include "core/records/check_cashier.h"

#include <QList>

#include <optional>

class CashierController;
class QPlainTextEdit;
class QPushButton;

namespace widgets {
class FailureNotice;
class MoneyField;
} // namespace widgets

namespace cashier {

// "FECHAR CAIXA": closes the open cashier with the closing value it was given as the end amount
// and the deposit typed (0 when empty; one above the counter's ceiling is refused under the field,
// and nothing is sent). "Confirmar" is taken only once the open-cashier check,
// started when the dialog opens, has answered with the id of an open cashier, and the closing
// value is known; then it sends the closing without waiting, marks at once that no cashier is
// open here ("cashierID" −1) and closes. A check that fails, or finds no cashier open, says so in
// the dialog with a retry. Without a closing value (the position it came from did not carry
// one), the dialog asks the open cashier's position for it; when that has none either, it says
// that the closing value could not be read, and its retry asks again: a value the backend did
// not give is never sent. The controller brings the operator to the sales history once the
// backend has closed the cashier. The notes are for the operator's eyes only: the closing carries
// the two amounts alone.
class FecharCaixaModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FecharCaixaModal)

public:
    explicit FecharCaixaModal(std::optional<double> amount, QWidget* parent = nullptr);

    // Shows a new dialog over everything; a click beside it closes it.
    static void show(std::optional<double> amount);

signals:
    void closeRequested();

private:
    void checkCashier();
    // Asks the position of the cashier `cashierId` for the closing value it carries.
    void fetchClosingValue(qint64 cashierId);
    void confirm();

    std::optional<double> m_amount;
    std::optional<QList<CheckCashier>> m_cashierCheck;
    LatestRequest m_checkRequest;
    LatestRequest m_positionRequest;
    CashierController* m_cashierController;
    QPlainTextEdit* m_notes;
    widgets::FailureNotice* m_checkFailure;
    QPushButton* m_confirm;
    widgets::MoneyField* m_deposit;
};

} // namespace cashier
