/*
 * Builds the cashier details dialog from the first PositionCashier given. A head row with the
 * title and close icon is always built. Only when a position exists, two equal columns follow: a
 * grid of labelled summary values, and a column of operation amounts, per-payment totals and sales
 * and expense totals. The helpers turn backend text into display strings. amountOf treats an
 * absent amount as 0 and sends the rest through parseDecimal; spacedMoney turns a parse failure
 * into "R$ -". Both build methods dereference m_position, so they must run only after the
 * constructor's check.
 */
#include "app/views/cashiers/cashier_details_modal.h"

#include "app/navigator.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/text/date_time_text.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace cashiers {
namespace {

// Shown for an unreadable or absent opening date, a missing closing time and a missing note.
const QString kNone = QStringLiteral("-");
const QString kNotANumber = QStringLiteral("R$ -");

// "dd/MM/yyyy HH:mm" of a time exactly as the backend wrote it: the day and the clock both come
// from the written text, whatever zone it names, so they always belong together.
QString writtenDayAndHour(const QString& text) {
    // The first ten characters must form yyyy-MM-dd; when they do not, including for an empty
    // text, the whole result is "-" and hourText is not reached.
    const QDate day = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return kNone;
    return day.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hourText(text);
}

// The value of an amount the backend sent as a text; an absent one counts as 0.
std::optional<double> amountOf(const std::optional<QString>& text) {
    // An absent text yields 0, while a present text that parseDecimal rejects yields nullopt,
    // which later shows as "R$ -".
    return text ? parseDecimal(*text) : std::optional<double>(0);
}

// "R$ " and the amount, or "R$ -" when it is not a number.
QString spacedMoney(std::optional<double> amount) {
    return amount ? moneyTextSpaced(*amount) : kNotANumber;
}

// Worked example: pixelSize 17, bold and a valid color give "font-size: 17px; font-weight: 700;
// color: #rrggbb;". The default QColor is invalid, so no color rule is added.
QLabel* label(const QString& text, int pixelSize, bool bold, const QColor& color = {}) {
    auto* label = widgets::plainLabel(text);
    QString style = QStringLiteral("font-size: %1px;").arg(pixelSize);
    if (bold)
        style += QStringLiteral(" font-weight: 700;");
    if (color.isValid())
        style += QStringLiteral(" color: %1;").arg(color.name());
    label->setStyleSheet(style);
    return label;
}

// A value differs from a plain label in two ways: it carries an object name that identifies it,
// and its text can be selected with the mouse.
QLabel* value(const QString& objectName, const QString& text, int pixelSize, bool bold,
              const QColor& color = {}) {
    QLabel* shown = label(text, pixelSize, bold, color);
    shown->setObjectName(objectName);
    shown->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return shown;
}

// A line of the right column: the name at the left, its amount at the right.
QHBoxLayout* amountLine(QLabel* name, QLabel* amount) {
    auto* line = new QHBoxLayout;
    line->addWidget(name);
    line->addStretch();
    line->addWidget(amount);
    return line;
}

} // namespace

CashierDetailsModal::CashierDetailsModal(const QList<PositionCashier>& positions, QWidget* parent)
    : DialogCard(parent) {
    setObjectName(QStringLiteral("cashierDetailsModal"));
    setFixedWidth(kWidth);
    // Only the first position is read; any further ones are ignored.
    if (!positions.isEmpty())
        m_position = positions.front();
    cardLayout()->addWidget(buildHead());
    // Stopping here without a position keeps the build methods from dereferencing an empty
    // optional.
    if (!m_position)
        return;
    auto* columns = new QHBoxLayout;
    columns->setSpacing(40);
    // Equal stretch factors split the width into two halves, with 40 px between them.
    columns->addWidget(buildSummary(), 1);
    columns->addWidget(buildOperations(), 1);
    cardLayout()->addLayout(columns);
}

void CashierDetailsModal::show(const QList<PositionCashier>& positions) {
    routes::Navigator::instance().showClosable(new CashierDetailsModal(positions), true);
}

QWidget* CashierDetailsModal::buildHead() {
    auto* head = new QWidget;
    auto* row = new QHBoxLayout(head);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(label(QStringLiteral("DETALHES DO CAIXA"), 20, true));
    row->addStretch();
    auto* close = new QToolButton;
    close->setObjectName(QStringLiteral("cashierDetailsClose"));
    close->setIcon(widgets::vectorIcon(widgets::IconName::Close, QColor(0x33, 0x33, 0x33)));
    close->setIconSize(QSize(24, 24));
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    // The icon only emits closeRequested; it does not close the dialog itself.
    connect(close, &QToolButton::clicked, this, &CashierDetailsModal::closeRequested);
    row->addWidget(close);
    return head;
}

QWidget* CashierDetailsModal::buildSummary() const {
    const PositionCashier& position = *m_position;
    // Each entry holds a label, an object name and a text; the loop below lays them out in this
    // order, one grid row each. An absent opening time becomes "-" and an absent opener becomes an
    // empty text.
    const struct {
        const char* label;
        const char* name;
        QString text;
    } lines[] = {
        {"Aberto em:", "detailsOpenedAt",
         QLatin1Char(' ') + writtenDayAndHour(position.created_at.value_or(QString()))},
        {"Aberto Por:", "detailsOpenedBy", position.opened_by.value_or(QString())},
        {"Valor de Abertura:", "detailsStartAmount", spacedMoney(amountOf(position.start_amount))},
        {"Fechado em:", "detailsClosedAt",
         position.closed_at ? writtenDayAndHour(*position.closed_at) : kNone},
        {"Valor de Depósito:", "detailsDeposit", spacedMoney(amountOf(position.deposit))},
        {"Valor de Fechamento:", "detailsEndAmount", spacedMoney(amountOf(position.end_amount))},
        {"Anotações:", "detailsNote", position.note.value_or(kNone)},
    };
    auto* summary = new QWidget;
    auto* grid = new QGridLayout(summary);
    grid->setContentsMargins(0, 8, 0, 0);
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(10);
    int row = 0;
    for (const auto& line : lines) {
        // Top alignment keeps the label beside the first line of a value that wraps.
        grid->addWidget(label(QString::fromUtf8(line.label), 17, true), row, 0, Qt::AlignTop);
        QLabel* shown = value(QString::fromLatin1(line.name), line.text, 15, false);
        shown->setWordWrap(true);
        grid->addWidget(shown, row++, 1);
    }
    // Column 1 takes the spare width, and the stretch on the row past the last entry keeps the
    // entries packed at the top.
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(row, 1);
    return summary;
}

QWidget* CashierDetailsModal::buildOperations() const {
    const PositionCashier& position = *m_position;
    auto* operations = new QWidget;
    auto* column = new QVBoxLayout(operations);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(10);
    column->addWidget(label(QStringLiteral("OPERAÇÕES DE CAIXA"), 23, true));
    column->addLayout(amountLine(
        label(QStringLiteral("Complemento(s)"), 17, true),
        value(QStringLiteral("detailsComplement"), spacedMoney(amountOf(position.complement)), 17, true)));
    column->addLayout(
        amountLine(label(QStringLiteral("Sangria(s)"), 17, true, widgets::Theme::danger()),
                   value(QStringLiteral("detailsPickup"), spacedMoney(amountOf(position.pickup)), 17, true,
                         widgets::Theme::danger())));
    column->addWidget(label(QStringLiteral("VENDAS"), 23, true));

    auto* card = new QFrame;
    card->setObjectName(QStringLiteral("detailsPaymentsCard"));
    card->setStyleSheet(
        QStringLiteral("#detailsPaymentsCard { background: #F7F8FA; border: 1px solid #E0E0E0;"
                       " border-radius: 6px; }"));
    auto* payments = new QVBoxLayout(card);
    payments->setContentsMargins(12, 8, 12, 8);
    // Each payment is read from its JSON: a name that is not a string shows empty, and the total
    // goes through textForm and parseDecimal, so a total that fails to parse shows "R$ -". The
    // index i makes the object names unique.
    for (int i = 0; i < position.payments.size(); ++i) {
        const Json& payment = position.payments.at(i);
        const Json name = payment.value("name", Json());
        payments->addLayout(amountLine(
            value(QStringLiteral("detailsPaymentName%1").arg(i),
                  name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString(), 15, true),
            value(QStringLiteral("detailsPaymentTotal%1").arg(i),
                  spacedMoney(parseDecimal(textForm(payment.value("total", Json())))), 15, false)));
    }
    column->addWidget(card);

    column->addLayout(amountLine(
        label(QStringLiteral("TOTAL DE VENDAS"), 22, true),
        value(QStringLiteral("detailsSalesTotal"), spacedMoney(amountOf(position.total)), 22, true)));
    // The expenses use moneyText rather than the spaced form used for the other amounts. Absent
    // still counts as 0, and unparsable text shows "R$ -".
    const std::optional<double> outgoing = amountOf(position.outgoing);
    column->addLayout(
        amountLine(label(QStringLiteral("TOTAL DE DESPESAS"), 22, true, widgets::Theme::danger()),
                   value(QStringLiteral("detailsExpenses"), outgoing ? moneyText(*outgoing) : kNotANumber, 22,
                         true, widgets::Theme::danger())));
    column->addStretch();
    return operations;
}

} // namespace cashiers
