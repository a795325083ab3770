#pragma once

#include "app/views/sales/payment_details.h"
#include "app/widgets/dialog_card.h"
#include "core/backend/latest_request.h"
#include "core/records/credit.h"

#include <QList>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace widgets {
class FailureNotice;
class NetworkImage;
} // namespace widgets

namespace sales {

// "Parcelamento": completes a credit-card payment. The operator picks the card brand among the
// backend's, the installments (1 to 12) and may type the transaction's NSU; "Confirmar" hands
// the choice back and closes, or, with no brand picked, says "Selecione uma bandeira válida!"
// and stays. "Cancelar" and a dismissal hand nothing back.
class CreditDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CreditDialog)

public:
    using OnConfirm = std::function<void(const PaymentDetails&)>;

    // `value`: the amount paid by card, with "." as the decimal mark.
    CreditDialog(const QString& value, OnConfirm onConfirm, QWidget* parent = nullptr);

    // Shows the dialog over everything; a click beside it or Escape closes it.
    static void show(const QString& value, OnConfirm onConfirm);

    // The order brands are shown in: positions 7, 5, 2, 3, 4, 1, 0 and 6 of the backend's list
    // (a shorter list skips the positions it lacks), then any brand after the eighth in its order.
    static QList<Credit> displayOrder(const QList<Credit>& brands);

signals:
    void closeRequested();

private:
    struct State {
        int parcels = 1;
        double value = 0;
        QList<Credit> allcredit;
        // Fixed at the first redraw that finds brands.
        std::optional<QList<Credit>> order;
        std::optional<int> selected; // index into `order`
    };

    void fetchCredit();
    void incrementParcela();
    void decrementParcela();
    void confirm();
    void refresh();
    void buildBrands();
    QString installmentText() const;

    const QString m_valueText;
    OnConfirm m_onConfirm;
    State m_state;
    QLabel* m_parcels;
    QLabel* m_installment;
    QLabel* m_noBrands;
    widgets::FailureNotice* m_brandsFailure;
    LatestRequest m_brandsRequest;
    QVBoxLayout* m_brandLines;
    std::vector<widgets::NetworkImage*> m_brandPictures;
    QLineEdit* m_nsu;
};

} // namespace sales
