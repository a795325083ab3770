/*
 * Closes the open cashier from a dialog whose Confirmar button waits on up to two requests. The
 * constructor runs checkCashier. When its reply names an open cashier and no closing value came
 * with the dialog, it chains to fetchClosingValue, which asks for that cashier's position. Both
 * replies write m_checkFailure and enable or disable m_confirm. confirm reads m_cashierCheck,
 * m_amount and the deposit field, hands the two amounts to the cashier controller and marks the
 * stored cashier id as none open.
 */
#include "app/views/cashier/fechar_caixa_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/cashier_amounts.h"
#include "app/views/cashier/counter_amount.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/money_field.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/controllers/business_controllers.h"
#include "core/records/position_cashier.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace cashier {
namespace {

const QString kNotChecked = QStringLiteral("Não foi possível verificar o caixa aberto: ");
const QString kNoneOpen = QStringLiteral("Nenhum caixa está aberto para ser fechado.");
const QString kClosingValueUnread = QStringLiteral("Não foi possível ler o valor de fechamento do caixa.");
const QString kThePosition = QStringLiteral("a posição do caixa");

} // namespace

FecharCaixaModal::FecharCaixaModal(std::optional<double> amount, QWidget* parent)
    : DialogCard(parent), m_amount(amount), m_cashierController(new CashierController(this)),
      m_notes(new QPlainTextEdit),
      m_checkFailure(new widgets::FailureNotice(QStringLiteral("closingCheckFailure"))),
      m_deposit(new widgets::MoneyField(QStringLiteral("closingDeposit"), QString(), QStringLiteral("R$"),
                                        QStringLiteral("Depósito"))) {
    setObjectName(QStringLiteral("fecharCaixaModal"));
    setFixedWidth(300 + 56);
    m_notes->setObjectName(QStringLiteral("closingNotes"));
    m_notes->setPlaceholderText(QStringLiteral("Observações"));
    m_notes->setFixedHeight(90);
    m_notes->setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid #B0B8C0; border-radius: 4px;"
                                          " background: white; }"));

    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closingDismiss"),
                                               widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &FecharCaixaModal::closeRequested);
    m_confirm = widgets::filledButton(QStringLiteral("Confirmar"), QStringLiteral("closingConfirm"),
                                      widgets::Theme::primary());
    // Taken only once the check has named the cashier that is open and the closing value is known.
    m_confirm->setEnabled(false);
    connect(m_confirm, &QPushButton::clicked, this, &FecharCaixaModal::confirm);
    connect(m_checkFailure, &widgets::FailureNotice::retryRequested, this, &FecharCaixaModal::checkCashier);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    buttons->addWidget(m_confirm);

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("FECHAR CAIXA")));
    cardLayout()->addWidget(m_checkFailure);
    cardLayout()->addWidget(m_notes);
    cardLayout()->addWidget(m_deposit);
    cardLayout()->addLayout(buttons);
    // The zero-delay timer sets the focus once control is back in the event loop, after show has
    // passed the dialog to showClosable.
    checkCashier();
    QTimer::singleShot(0, m_deposit->lineEdit(), qOverload<>(&QWidget::setFocus));
}

void FecharCaixaModal::show(std::optional<double> amount) {
    routes::Navigator::instance().showClosable(new FecharCaixaModal(amount), true);
}

void FecharCaixaModal::checkCashier() {
    // A retry hides the earlier failure before asking again.
    m_checkFailure->hide();
    m_checkRequest.then<QList<CheckCashier>>(
        ApiService::checkCashier(), this, [this](const ApiResult<QList<CheckCashier>>& answer) {
            if (!answer.ok()) {
                qWarning() << "Open cashier not checked:" << answer.error().message;
                m_checkFailure->showFailure(kNotChecked + answer.error().reason());
                return;
            }
            m_cashierCheck = answer.value();
            // The first check's id decides: kNoOpenCashier means there is no cashier to close.
            const bool open = m_cashierCheck->first().id != CheckCashier::kNoOpenCashier;
            if (!open)
                m_checkFailure->showFailure(kNoneOpen);
            else if (!m_amount)
                fetchClosingValue(m_cashierCheck->first().id.value_or(CheckCashier::kNoOpenCashier));
            m_confirm->setEnabled(open && m_amount);
        });
}

void FecharCaixaModal::fetchClosingValue(qint64 cashierId) {
    m_positionRequest.then<QList<PositionCashier>>(
        ApiService::getCashierPosition(cashierId), this,
        [this](const ApiResult<QList<PositionCashier>>& answer) {
            if (!answer.ok())
                return m_checkFailure->showFailure(widgets::loggedLoadFailure(kThePosition, answer.error()));
            // value(0) returns a default-constructed position for an empty list instead of
            // failing, and givenAmount decides whether its closing holds a number.
            m_amount = givenAmount(answer.value().value(0).closing);
            if (!m_amount)
                qWarning() << "Cashier position without its closing value";
            // An empty text clears the earlier failure. A missing value shows its message, and
            // that message's retry reruns checkCashier, which asks for the position again while
            // m_amount is still empty.
            m_checkFailure->showFailure(m_amount ? QString() : kClosingValueUnread);
            m_confirm->setEnabled(m_amount.has_value());
        });
}

void FecharCaixaModal::confirm() {
    const CounterAmount deposit = CounterAmount::read(m_deposit->text());
    // This is called every time, with an empty refusal when the deposit is acceptable.
    m_deposit->showError(deposit.refusal);
    // These checks repeat what enabled the button, so nothing is sent if confirm is reached
    // without an open cashier's id or a closing value.
    if (!deposit.refusal.isEmpty() || !m_cashierCheck || m_cashierCheck->isEmpty() ||
        !m_cashierCheck->first().id || !m_amount)
        return;
    // An empty deposit goes as 0. For example, a closing value of 350 and an empty field send 0
    // and 350.
    m_cashierController->closeCashier(deposit.value.value_or(0), *m_amount, m_cashierCheck->first().id);
    // No cashier is open here from now on, whatever the backend answers; the sales page's next
    // check writes what the backend says.
    writeOrTell(StorageService::kCashierId, CheckCashier::kNoOpenCashier);
    emit closeRequested();
}

} // namespace cashier
