#pragma once

#include <QFrame>
#include <QStringList>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace sales {

struct SalesModalState;

// The right side of the payment dialog: "Pagamento(s)", the history of the payments taken, each
// with its delete button, and the summary of the sale's amounts, from "SUBTOTAL" to "TROCO".
// "DESCONTO GERAL" reacts, and shows its edit icon, only while the general discount can change.
class PaymentsPane final : public QFrame {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaymentsPane)

public:
    // `historyWidth`: how wide the history box is.
    explicit PaymentsPane(int historyWidth, QWidget* parent = nullptr);

    void display(const SalesModalState& state);

signals:
    void removeRequested(int index);
    void generalDiscountRequested();

private:
    QWidget* buildHistory(int width);
    QWidget* buildSummary();
    void displayHistory(const QStringList& lines);

    QStringList m_shownLines;
    QLabel* m_noPayments = nullptr;
    QWidget* m_historyScroll = nullptr;
    QWidget* m_historyList = nullptr;
    QVBoxLayout* m_historyLines = nullptr;
    QLabel* m_subtotal = nullptr;
    QLabel* m_itemDiscount = nullptr;
    QPushButton* m_generalDiscountRow = nullptr;
    QLabel* m_editIcon = nullptr;
    QLabel* m_generalDiscount = nullptr;
    QLabel* m_total = nullptr;
    QLabel* m_paid = nullptr;
    QLabel* m_due = nullptr;
    QWidget* m_changeBlock = nullptr; // the divider and the "TROCO" row
    QLabel* m_change = nullptr;
};

} // namespace sales
