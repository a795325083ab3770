#pragma once

#include "app/widgets/dialog_card.h"

class QLineEdit;
class QPushButton;

namespace sales {

// "Aplicar Cortesia": turns a service row into its free courtesy item, at the house's expense
// ("Por Conta Própria", which needs a reason) or at the customer's ("Utilizando Cortesia do
// Cliente", which no customer can pay here: no customer balance is ever known). Refusals are
// shown in an alert "Atenção" over the dialog, which stays open.
class CourtesyDialog final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CourtesyDialog)

public:
    explicit CourtesyDialog(QWidget* parent = nullptr);

signals:
    // "Por Conta Própria" with a reason; closeRequested() follows.
    void ownAccountChosen(const QString& reason);
    void closeRequested();

private:
    void refreshOwnAccount();
    void chooseOwnAccount();
    void chooseCustomerCourtesy();

    QLineEdit* m_reason;
    QPushButton* m_ownAccount;
};

} // namespace sales
