#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/sale.h"

#include <functional>

class QLabel;
class QPlainTextEdit;
class SalesController;

namespace history {

// "CANCELAR VENDA": asks the reason a sale is cancelled (required: "Insira um motivo de
// cancelamento." under an empty field). "CONFIRMAR" or Enter in the field cancels the sale;
// "CANCELAR" closes the dialog alone. Used by the sales history and the sales of the cashier.
class CancelSaleDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CancelSaleDialog)

public:
    explicit CancelSaleDialog(QWidget* parent = nullptr);

    // Shows the dialog for `sale`. A confirmed reason goes to `controller` (which must outlive
    // the dialog): when its fiscal step fails at once, "Erro" shows the failure over the dialog,
    // which stays open; otherwise every page and dialog above the first page closes and
    // `started` runs. What the backend answers later is shown by the controller.
    static void show(SalesController* controller, const Sale& sale, std::function<void()> started);

    QString reason() const;

signals:
    // A reason was typed and confirmed.
    void confirmed(const QString& reason);
    void closeRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void confirm();

    QPlainTextEdit* m_field;
    QLabel* m_error;
};

} // namespace history
