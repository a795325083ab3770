#pragma once

#include "app/views/sales/cart_row.h"
#include "app/views/sales/payment_details.h"
#include "app/views/sales/sales_modal_state.h"
#include "app/widgets/dialog_card.h"
#include "core/backend/latest_request.h"
#include "core/controllers/sales_controller.h"

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace widgets {
class FailureNotice;
}

namespace sales {

class PaymentsPane;

// "EFETUAR PAGAMENTO DO PEDIDO DE VENDA": takes the payments of a sale and finishes it. The amount
// field starts with the whole due; each method button pays the amount typed (a card through the
// card dialog), the history lists the payments with their deletion, "DESCONTO GERAL" gives a
// discount over the whole sale, and "Finalizar venda", once nothing is due, hands the sale to
// SalesController::create and closes at once; the controller shows how the post went.
// An amount above the counter's ceiling is refused under the field, and no method takes it.
// "Cancelar", a click beside the dialog or Escape drop the payments; the cart is never changed.
// Payment methods that cannot be loaded are no empty list: the dialog says why, with a retry.
class SalesModal final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesModal)

public:
    using OnDone = std::function<void()>;

    // `rows`: the sales page's cart as it stands (the page cannot change it while this dialog
    // covers it). The ids are those of the professional who served (posted as the salesman),
    // the operator, the open cashier and the customer (absent for a counter sale); finishing
    // stops while the first three are not all known. `onDone` runs once the sale is handed over,
    // `onPosted` when the controller has shown how its post ended (after this dialog is gone).
    SalesModal(OnDone onDone, std::vector<CartRow> rows, std::optional<qint64> professionalId,
               std::optional<qint64> operatorId, std::optional<qint64> cashierId,
               std::optional<qint64> customerId, SalesController::OnPosted onPosted = {},
               QWidget* parent = nullptr);

    // Shows the dialog over everything.
    static void show(OnDone onDone, std::vector<CartRow> rows, std::optional<qint64> professionalId,
                     std::optional<qint64> operatorId, std::optional<qint64> cashierId,
                     std::optional<qint64> customerId, SalesController::OnPosted onPosted = {});

    const SalesModalState& state() const { return m_state; }

signals:
    void closeRequested();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildAmountPane();
    QWidget* buildActions();
    void fetchPaymentMethods();
    void buildMethodButtons();
    void methodPressed(const Payment& method);
    void onCardConfirmed(const PaymentDetails& details);
    void onSubmitted(const QString& amountText, const QString& parcels, const std::optional<QString>& nsu);
    void removePayment(int index);
    void openGeneralDiscount();
    void applyGeneralDiscount(Money value);
    void finishSale();
    void amountEdited();
    int amountPixelSize() const;
    // Shrinks the amount's font until the whole amount fits the field.
    void fitAmount();
    // The field gets the keyboard, its text selected, after the next frame.
    void selectAmountLater();
    void refresh();

    OnDone m_onDone;
    const std::vector<CartRow> m_rows;
    const std::optional<qint64> m_professionalId;
    const std::optional<qint64> m_operatorId;
    const std::optional<qint64> m_cashierId;
    const std::optional<qint64> m_customerId;
    const SalesController::OnPosted m_onPosted;
    SalesModalState m_state;
    SalesController* m_salesController;
    const bool m_roomy; // the window holds three methods to a row beside the history
    QLineEdit* m_amount = nullptr;
    QLabel* m_amountError = nullptr; // why the amount typed is refused
    QVBoxLayout* m_methodRows = nullptr;
    widgets::FailureNotice* m_methodsFailure = nullptr;
    LatestRequest m_methodsRequest;
    std::vector<std::pair<QPushButton*, QString>> m_methodButtons; // each with its method's name
    PaymentsPane* m_payments = nullptr;
    QPushButton* m_finish = nullptr;
    bool m_shown = false;
    bool m_finished = false; // the sale was handed over: a second press makes no second sale
};

} // namespace sales
