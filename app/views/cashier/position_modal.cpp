/*
 * Shows the position of the open cashier from two backend lists, keeping only the first element of
 * each, and opens the cashier's other dialogs. buildLines draws several lines: the opening amount
 * as a button that opens EditModal, one line per payment method, the expense, pickup, complement
 * and sales totals, and the closing value or a notice that it was not given. buildButtons wires
 * the entries page, the cashier's sales, the closing dialog and the plain close. The cashier id
 * comes from the check and is 0 when the check has none.
 */
#include "app/views/cashier/position_modal.h"

#include "app/navigator.h"
#include "app/views/cashier/cashier_amounts.h"
#include "app/views/cashier/edit_modal.h"
#include "app/views/cashier/entry_page.h"
#include "app/views/cashier/fechar_caixa_modal.h"
#include "app/views/cashier/sales_cashier.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/backend/api_service.h"
#include "core/text/money_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace cashier {
namespace {

constexpr int kLineSize = 20;
constexpr int kLargeSize = 25;
// The least room between a name and its amount, so a narrow dialog never runs them together.
constexpr int kNameToAmount = 16;
// The closing value the backend left out: no amount stands in for it, so none is taken for it.
const QString kClosingNotGiven = QStringLiteral("não informado");

// Builds a label styled only by its stylesheet. Mouse events pass through it, so labels placed
// inside the opening button leave clicks to the button.
QLabel* lineText(const QString& text, const QString& name, int pixelSize, const QColor& color,
                 bool bold = false) {
    auto* label = widgets::plainLabel(text);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    // For example, size 20, black and not bold give "font-size: 20px; color: #000000; ".
    label->setStyleSheet(QStringLiteral("font-size: %1px; color: %2; %3")
                             .arg(pixelSize)
                             .arg(color.name(), bold ? QStringLiteral("font-weight: 600;") : QString()));
    return label;
}

QFrame* separator() {
    auto* rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    return rule;
}

// One line: the name at the left, the amount at the right; a separator follows it.
void addLine(QVBoxLayout* lines, const QString& label, const QString& name, double amount,
             const QColor& color = Qt::black) {
    auto* row = new QHBoxLayout;
    row->setSpacing(kNameToAmount);
    row->addWidget(lineText(label, QString(), kLineSize, color));
    row->addStretch();
    row->addWidget(lineText(moneyTextJoined(amount), name, kLineSize, color));
    lines->addLayout(row);
    lines->addSpacing(10);
    lines->addWidget(separator());
    lines->addSpacing(10);
}

} // namespace

PositionModal::PositionModal(const QList<PositionCashier>& positions, const QList<CheckCashier>& checks,
                             QWidget* parent)
    : DialogCard(parent), m_position(positions.value(0)), m_check(checks.value(0)) {
    setObjectName(QStringLiteral("positionModal"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(buildLines());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->widget()->setAutoFillBackground(false);
    // The scroll area asks for its lines' full height up to 520 pixels; longer content scrolls.
    scroll->setMinimumHeight(std::min(scroll->widget()->sizeHint().height(), 520));

    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("POSIÇÃO ATUAL DO CAIXA")));
    cardLayout()->addWidget(scroll, 1);
    cardLayout()->addLayout(buildButtons());
}

void PositionModal::show(const QList<PositionCashier>& positions, const QList<CheckCashier>& checks) {
    auto* modal = new PositionModal(positions, checks);
    // 40 % of the window, and never narrower than its lines and amounts need.
    modal->setFixedWidth(
        std::max({routes::Navigator::instance().width() * 40 / 100, 420, modal->sizeHint().width()}));
    routes::Navigator::instance().showClosable(modal, true);
}

QWidget* PositionModal::buildLines() {
    auto* content = new QWidget;
    auto* lines = new QVBoxLayout(content);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(0);
    lines->addSpacing(10);
    lines->addWidget(separator());

    auto* opening = new QPushButton;
    opening->setObjectName(QStringLiteral("openingRow"));
    opening->setCursor(Qt::PointingHandCursor);
    opening->setStyleSheet(
        QStringLiteral("QPushButton { background: #EEEEEE; border: none; text-align: left; }"));
    auto* openingRow = new QHBoxLayout(opening);
    openingRow->setContentsMargins(8, 6, 8, 6);
    openingRow->addWidget(lineText(QStringLiteral("Valor de abertura:"), QString(), kLargeSize, Qt::black));
    openingRow->addStretch();
    // The opening amount comes from the check, not from the position.
    openingRow->addWidget(lineText(moneyTextJoined(amountOf(m_check.start_amount)),
                                   QStringLiteral("positionOpening"), kLargeSize, Qt::black));
    auto* edit = new QLabel;
    edit->setPixmap(widgets::vectorIcon(widgets::IconName::Edit, QColor(0x55, 0x55, 0x55)).pixmap(22, 22));
    edit->setAttribute(Qt::WA_TransparentForMouseEvents);
    openingRow->addWidget(edit);
    // A button asks for the room of its own text, which it has none of: it asks for its row's.
    opening->setMinimumSize(openingRow->sizeHint());
    connect(opening, &QPushButton::clicked, this,
            [this] { EditModal::show(amountOf(m_check.start_amount), m_check.id.value_or(0)); });
    lines->addWidget(opening);
    lines->addSpacing(10);
    lines->addWidget(separator());
    lines->addSpacing(10);

    // Each payment is read from JSON. A name that is not a string shows as an empty label, the
    // total goes through amountOf, and object names count up from positionPayment0.
    for (int i = 0; i < m_position.payments.size(); ++i) {
        const Json& payment = m_position.payments.at(i);
        const Json name = payment.value("name", Json());
        addLine(lines, name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString(),
                QStringLiteral("positionPayment%1").arg(i), amountOf(payment.value("total", Json())));
    }
    addLine(lines, QStringLiteral("Despesas:"), QStringLiteral("positionOutgoing"),
            amountOf(m_position.outgoing), widgets::Theme::danger());
    addLine(lines, QStringLiteral("Sangrias:"), QStringLiteral("positionPickup"), amountOf(m_position.pickup),
            widgets::Theme::danger());
    addLine(lines, QStringLiteral("Complementos:"), QStringLiteral("positionComplement"),
            amountOf(m_position.complement), widgets::Theme::success());
    addLine(lines, QStringLiteral("Total de Vendas:"), QStringLiteral("positionTotal"),
            amountOf(m_position.total));

    auto* closing = new QHBoxLayout;
    closing->setSpacing(kNameToAmount);
    closing->addWidget(
        lineText(QStringLiteral("Valor de Fechamento:"), QString(), kLargeSize, Qt::black, true));
    closing->addStretch();
    // givenAmount separates an absent closing from a number, so an absent one shows "não
    // informado" in the danger color instead of an amount.
    const std::optional<double> closingValue = givenAmount(m_position.closing);
    closing->addWidget(lineText(closingValue ? moneyTextJoined(*closingValue) : kClosingNotGiven,
                                QStringLiteral("positionClosing"), kLineSize,
                                closingValue ? QColor(Qt::black) : widgets::Theme::danger()));
    lines->addLayout(closing);
    lines->addStretch();
    return content;
}

QLayout* PositionModal::buildButtons() {
    // The lambdas below capture the id and the closing value as they were when the buttons were
    // built.
    const qint64 cashierId = m_check.id.value_or(0);
    QPushButton* entries = widgets::filledButton(QStringLiteral("LANÇAMENTOS"),
                                                 QStringLiteral("entriesButton"), widgets::Theme::primary());
    connect(entries, &QPushButton::clicked, this, [cashierId] { EntryPage::show(cashierId); });
    QPushButton* sales = widgets::filledButton(QStringLiteral("VENDAS"), QStringLiteral("cashierSalesButton"),
                                               widgets::Theme::primary());
    connect(sales, &QPushButton::clicked, this, &PositionModal::showCashierSales);
    QPushButton* close = widgets::filledButton(
        QStringLiteral("FECHAR CAIXA"), QStringLiteral("closeCashierButton"), widgets::Theme::success());
    const std::optional<double> closingValue = givenAmount(m_position.closing);
    // The closing value, or its absence, goes to FecharCaixaModal, which asks for the position
    // itself when it has none.
    connect(close, &QPushButton::clicked, this, [closingValue] { FecharCaixaModal::show(closingValue); });
    QPushButton* dismiss = widgets::filledButton(
        QStringLiteral("FECHAR"), QStringLiteral("closePositionButton"), widgets::Theme::disabled());
    connect(dismiss, &QPushButton::clicked, this, &PositionModal::closeRequested);

    // Two rows of two: entries and sales above, close cashier and dismiss below.
    auto* grid = new QGridLayout;
    grid->setSpacing(8);
    grid->addWidget(entries, 0, 0);
    grid->addWidget(sales, 0, 1);
    grid->addWidget(close, 1, 0);
    grid->addWidget(dismiss, 1, 1);
    return grid;
}

void PositionModal::showCashierSales() {
    // On success the sales list opens in its own dialog. On failure, showLoadFailure reports it
    // under "as vendas do caixa".
    ApiService::getSaleByCashier(m_check.id.value_or(0)).then(this, [](const ApiResult<QList<Sale>>& answer) {
        if (answer.ok())
            SalesCashier::show(answer.value());
        else
            widgets::showLoadFailure(QStringLiteral("as vendas do caixa"), answer.error());
    });
}

} // namespace cashier
