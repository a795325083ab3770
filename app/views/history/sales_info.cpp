/*
 * Builds the sale detail card from the one Sale kept in m_sale. The card has a title with a status
 * badge, an optional pending-cancellation line, a scrolling body with summary fields on the left
 * and item and payment tables on the right, and a row of buttons. Every build method runs once in
 * the constructor and reads only m_sale, so the card does not change after it is made. The buttons
 * call a fresh SalesController for the fiscal document or the receipt and emit closeRequested.
 */
#include "app/views/history/sales_info.h"

#include "app/navigator.h"
#include "app/views/history/access_key_view.h"
#include "app/views/history/sale_status.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/fitted_scroll_area.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/controllers/application_controller.h"
#include "core/controllers/sales_controller.h"
#include "core/fiscal/fiscal_error.h"
#include "core/text/date_time_text.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace history {
namespace {

using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

// Shown as the customer when the sale names none.
const QString kCounterSale = QStringLiteral("VENDA BALCÃO");
// Only a payment with exactly this name gets the parcels and NSU suffix.
const QString kCreditCard = QStringLiteral("Cartão de Crédito");
const QString kCancelPending =
    QStringLiteral("Cupom fiscal já cancelado no SAT; o cancelamento da venda no "
                   "servidor está pendente. Cancele a venda de novo para concluí-lo.");
// The widest the detail asks to be; see show.
constexpr int kWidth = 960;
// The tallest the scrolling body grows before it scrolls.
constexpr int kContentHeight = 500;
constexpr int kRowHeight = 35;
constexpr int kTotalPixelSize = 20;

// "dd/MM/yyyy HH:mm" on this workstation's clock: the backend sends the cancellation as an
// instant, which the counter reads in its own time like the creation beside it.
QString dayAndHour(const std::optional<QDateTime>& time) {
    // A missing time gives an empty value.
    if (!time)
        return {};
    const QDateTime local = time->toLocalTime();
    return local.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + hourText(local);
}

// "2.0 UNID Shampoo": the quantity, the first four letters of the unit and the name.
QString itemText(const SaleItem& item) {
    // A missing quantity counts as 0, and a missing unit or name leaves its part empty while
    // keeping the separating spaces.
    return shortestDecimalQText(item.qty.value_or(0)) + QLatin1Char(' ') +
           item.measurement_id.value_or(QString()).left(4) + QLatin1Char(' ') +
           item.item_name.value_or(QString());
}

// "Cartão de Crédito  3x  NSU 123456" for a card, the method's name alone otherwise.
QString paymentText(const SalePayment& payment) {
    const QString name = payment.payment_method_name.value_or(QString());
    // Every other method name, including an empty one, is shown alone.
    if (name != kCreditCard)
        return name;
    // Missing parcels show as "0x", and a missing NSU leaves "NSU " with nothing after it.
    return name + QStringLiteral("  %1x  NSU ").arg(payment.parcels.value_or(0)) +
           payment.nsu.value_or(QString());
}

// Totals use the larger 20-pixel text, while item and payment amounts keep the table's size.
TableCell money(double amount, bool total = false) {
    TableCell cell = TableCell::plain(moneyTextSpaced(amount));
    if (total)
        cell.pixelSize = kTotalPixelSize;
    return cell;
}

TableCell totalLabel() {
    TableCell cell = TableCell::plain(QStringLiteral("TOTAL"));
    cell.bold = true;
    cell.pixelSize = kTotalPixelSize;
    return cell;
}

QLabel* fieldLabel(const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px;"));
    return label;
}

QLabel* fieldValue(const QString& name, const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setStyleSheet(QStringLiteral("font-size: 15px;"));
    return label;
}

// Amount columns align right and are centred vertically.
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

SalesInfo::SalesInfo(const QList<Sale>& sales, QWidget* parent)
    : DialogCard(parent), m_sale(sales.isEmpty() ? Sale{} : sales.first()) {
    setObjectName(QStringLiteral("salesInfo"));

    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(24);
    // The summary takes one part and the tables three parts of the row's width, a stretch of 1 to
    // 3.
    columns->addWidget(buildSummary(), 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(16);
    // The tables start 16 pixels down, matching the summary's top margin.
    right->addSpacing(16);
    right->addWidget(buildItems());
    auto* rule = new QFrame;
    rule->setFixedHeight(1);
    rule->setStyleSheet(QStringLiteral("background: #E0E0E0;"));
    right->addWidget(rule);
    right->addWidget(buildPayments());
    right->addStretch();
    columns->addLayout(right, 3);

    // As high as the content, which grows with its wrapped names, up to its highest.
    auto* scroll = new widgets::FittedScrollArea(content, kContentHeight);
    scroll->setObjectName(QStringLiteral("saleDetailScroll"));

    cardLayout()->addWidget(buildTitle());
    // The warning sits between the title and the body only for a sale not yet cancelled at the
    // backend whose cancellation document is kept.
    if (cancelPendingAtBackend(m_sale))
        cardLayout()->addWidget(buildCancelPending());
    cardLayout()->addWidget(scroll);
    cardLayout()->addLayout(buildButtons());
}

void SalesInfo::show(const Sale& sale) {
    // The one-sale list goes through the constructor, which takes its first entry.
    auto* detail = new SalesInfo({sale});
    routes::Navigator& navigator = routes::Navigator::instance();
    // Wide for its four columns of amounts, within a window narrower than that.
    detail->setMinimumWidth(std::min(kWidth, navigator.width() * 95 / 100));
    navigator.showClosable(detail, true);
}

QWidget* SalesInfo::buildTitle() {
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addStretch();
    QLabel* heading = widgets::dialogTitle(QStringLiteral("VENDA %1").arg(m_sale.id.value_or(0)), 25);
    heading->setObjectName(QStringLiteral("saleTitle"));
    row->addWidget(heading);
    // Only completed or cancelled sales get a badge; any other status shows the title alone.
    if (isCompleted(m_sale) || isCanceled(m_sale)) {
        const bool canceled = isCanceled(m_sale);
        auto* badge =
            widgets::plainLabel(canceled ? QStringLiteral("CANCELADA") : QStringLiteral("REALIZADO"));
        badge->setObjectName(QStringLiteral("saleStatusBadge"));
        badge->setStyleSheet(
            QStringLiteral("background: %1; color: white; border-radius: 6px; padding: 3px 8px;"
                           " font-weight: 600;")
                .arg((canceled ? widgets::Theme::danger() : widgets::Theme::success()).name()));
        row->addWidget(badge, 0, Qt::AlignVCenter);
    }
    // Stretches on both sides centre the title and the badge together.
    row->addStretch();
    return title;
}

QWidget* SalesInfo::buildCancelPending() {
    auto* line = widgets::plainLabel(kCancelPending);
    line->setObjectName(QStringLiteral("saleCancelPending"));
    line->setWordWrap(true);
    line->setAlignment(Qt::AlignCenter);
    line->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: 600;").arg(widgets::Theme::danger().name()));
    return line;
}

QWidget* SalesInfo::buildSummary() {
    auto* summary = new QWidget;
    // One part of four, whatever its texts would like.
    summary->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(summary);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(2);
    // Each field adds a bold label, a wrapping, selectable value, and 16 pixels of space below.
    const auto field = [column](const QString& label, const QString& name, const QString& value) {
        column->addWidget(fieldLabel(label));
        column->addWidget(fieldValue(name, value));
        column->addSpacing(16);
    };
    field(QStringLiteral("Cliente:"), QStringLiteral("saleCustomer"),
          m_sale.customer_short_name.value_or(kCounterSale));
    // The access key gets its own view, fitted to its wrapped lines, in place of a value label; a
    // sale without a key skips the field entirely.
    if (m_sale.access_key) {
        column->addWidget(fieldLabel(QStringLiteral("Chave de acesso:")));
        column->addWidget(new AccessKeyView(*m_sale.access_key, QStringLiteral("saleAccessKey")));
        column->addSpacing(16);
    }
    field(QStringLiteral("Vendedor:"), QStringLiteral("saleSalesman"), salesmanName(m_sale));
    field(QStringLiteral("Realizada em:"), QStringLiteral("saleCreatedAt"), dayAndHour(m_sale.created_at));
    // The cancellation fields appear only for a cancelled sale, and any missing value shows as
    // empty.
    if (isCanceled(m_sale)) {
        field(QStringLiteral("Cancelado Por:"), QStringLiteral("saleCanceledBy"), canceledByName());
        field(QStringLiteral("Cancelada em:"), QStringLiteral("saleCanceledAt"),
              dayAndHour(m_sale.canceled_at));
        field(QStringLiteral("Motivo:"), QStringLiteral("saleCancelReason"),
              m_sale.reason_for_cancel.value_or(QString()));
    }
    column->addStretch();
    return summary;
}

QWidget* SalesInfo::buildItems() {
    auto* table = new PaginatedTable(QStringLiteral("saleItemsTable"),
                                     {PaginatedTable::Column::wrapping(QStringLiteral("Produtos / Serviços"),
                                                                       PaginatedTable::Sizing::Stretch),
                                      {QStringLiteral("Desconto"), kRight},
                                      {QStringLiteral("Valor UN"), kRight},
                                      {QStringLiteral("Subtotal"), kRight}});
    table->setRowsPerPage(0);
    table->setRowHeight(kRowHeight);
    // The items are copied so that the row lambda owns its own list, independent of m_sale.
    const QList<SaleItem> items = m_sale.sale_items;
    // The totals row puts the sale's discount under Desconto, leaves Valor UN blank and puts the
    // sale's total under Subtotal. Both come from the sale itself, not from summing the items.
    table->setTotalsRow(TableRow{{totalLabel(), money(m_sale.discount.value_or(0), true), TableCell{},
                                  money(m_sale.total.value_or(0), true)}});
    table->setRows(static_cast<int>(items.size()), [items](int i) {
        const SaleItem& item = items.at(i);
        return TableRow{{TableCell::plain(itemText(item)), money(item.discount.value_or(0)),
                         money(item.price.value_or(0)), money(item.subtotal.value_or(0))}};
    });
    return table;
}

QWidget* SalesInfo::buildPayments() {
    auto* table = new PaginatedTable(
        QStringLiteral("salePaymentsTable"),
        {{QStringLiteral("Pagamentos"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch},
         {QStringLiteral("Valor"), kRight}});
    table->setRowsPerPage(0);
    table->setRowHeight(kRowHeight);
    const QList<SalePayment> payments = m_sale.sale_payments;
    // The payments total repeats the sale's total, not the sum of the payment amounts.
    table->setTotalsRow(TableRow{{totalLabel(), money(m_sale.total.value_or(0), true)}});
    table->setRows(static_cast<int>(payments.size()), [payments](int i) {
        const SalePayment& payment = payments.at(i);
        return TableRow{{TableCell::plain(paymentText(payment)), money(payment.amount.value_or(0))}};
    });
    return table;
}

QLayout* SalesInfo::buildButtons() {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addStretch();
    QPushButton* close = widgets::outlinedButton(QStringLiteral("FECHAR"), QStringLiteral("closeSaleDetail"),
                                                 widgets::Theme::primary(), QSize(135, 38));
    connect(close, &QPushButton::clicked, this, &SalesInfo::closeRequested);
    row->addWidget(close);
    // The fiscal button needs a sale that is not cancelled and holds products. Whether it prints
    // or issues depends only on the presence of the access key.
    if (!isCanceled(m_sale) && m_sale.hasProducts()) {
        // The labels keep their trailing blank, as the counter staff know them.
        const bool issued = m_sale.access_key.has_value();
        QPushButton* fiscal = widgets::outlinedButton(
            issued ? QStringLiteral("IMPRIMIR NFE ") : QStringLiteral("EMITIR NFE "),
            QStringLiteral("saleFiscalButton"), widgets::Theme::primary(), QSize(165, 40));
        connect(fiscal, &QPushButton::clicked, this,
                issued ? &SalesInfo::printFiscalReceipt : &SalesInfo::issueFiscalDocument);
        row->addWidget(fiscal);
    }
    QPushButton* receipt =
        widgets::outlinedButton(QStringLiteral("IMPRIMIR RECIBO"), QStringLiteral("printReceiptButton"),
                                widgets::Theme::primary(), QSize(165, 40));
    connect(receipt, &QPushButton::clicked, this, &SalesInfo::printReceipt);
    row->addWidget(receipt);
    return row;
}

// Looks up the canceller among the operators read by a fresh ApplicationController. A missing
// canceled_by is compared as 0. No match, or a read failure, gives an empty name, and the failure
// is logged.
QString SalesInfo::canceledByName() const {
    try {
        for (const Professional& professional : ApplicationController().getOperators())
            if (professional.id == m_sale.canceled_by.value_or(0))
                return professional.name.value_or(QString());
    } catch (const std::exception& error) {
        qWarning() << "Professionals not readable:" << error.what();
    }
    return {};
}

void SalesInfo::issueFiscalDocument() {
    try {
        // A missing id is sent as 0. Only a FiscalError is caught; other exceptions leave this
        // slot before closeRequested is emitted.
        SalesController().emitNfe(m_sale.id.value_or(0));
    } catch (const FiscalError& error) {
        routes::Navigation::instance().showMessage(QStringLiteral("Erro"), error.message(),
                                                   QStringLiteral("Fechar"));
        return;
    }
    emit closeRequested();
}

void SalesInfo::printFiscalReceipt() {
    // The detail closes first; the print then closes the route beneath it, as printing from the
    // detail always has, and its snackbars stay in sight.
    emit closeRequested();
    SalesController().printCfe(m_sale, SalesController::PrintOrigin::SaleDetail);
}

void SalesInfo::printReceipt() {
    // Unlike printFiscalReceipt, the receipt prints before the detail closes; a missing id is sent
    // as 0.
    SalesController().printCupom(m_sale.id.value_or(0));
    emit closeRequested();
}

} // namespace history
