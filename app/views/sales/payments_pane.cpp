/*
 * Draws the payments pane of the sale dialog: a header, a fixed-size history of payment lines each
 * with a delete button, and a summary of subtotal, discounts, total, paid, due and change. The
 * constructor builds both parts once and keeps pointers to the value labels. display() writes a
 * SalesModalState into those labels and rebuilds the history only when its lines differ from the
 * ones shown. Deleting a line and tapping the general discount only emit signals; the pane itself
 * changes no state.
 */
#include "app/views/sales/payments_pane.h"

#include "app/views/sales/sales_modal_state.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace sales {
namespace {

constexpr int kHistoryHeight = 140;
constexpr int kColumn = 20;
// The amount is right-aligned within 10 columns, then padded to the 20-column width.
constexpr int kAmountWidth = 10;
const QColor kDueColour = QColor::fromRgb(0xFF, 0x8F, 0x00);
const QColor kChangeColour = QColor::fromRgb(0x15, 0x65, 0xC0);

// Every label of the pane is made here, so size, weight and colour come from one stylesheet over a
// transparent background.
QLabel* text(const QString& content, int pixelSize, bool bold, const QColor& colour = Qt::black) {
    auto* label = widgets::plainLabel(content);
    label->setStyleSheet(QStringLiteral("font-size: %1px; %2 color: %3; background: transparent;")
                             .arg(pixelSize)
                             .arg(bold ? QStringLiteral("font-weight: 700;") : QString())
                             .arg(colour.name()));
    return label;
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #BDBDBD;"));
    return line;
}

// One entry of the history: the method's name in its 20 columns, the amount with a decimal
// comma, and the delete button.
QWidget* historyEntry(const QString& line, int index, PaymentsPane* pane) {
    auto* entry = new QWidget;
    entry->setObjectName(QStringLiteral("paymentLine%1").arg(index));
    auto* layout = new QHBoxLayout(entry);
    layout->setContentsMargins(10, 2, 4, 2);
    // A history line holds the method's name in its first 20 characters and the amount after them.
    // For example, "Dinheiro" padded to 20 followed by "  50.00" gives the title "Dinheiro" and
    // the amount "50,00".
    QLabel* title = text(line.left(kColumn).leftJustified(kColumn), 16, true);
    title->setObjectName(QStringLiteral("paymentTitle%1").arg(index));
    // The decimal point becomes a comma only in the text shown, not in the line itself.
    QLabel* amount = text(line.mid(kColumn)
                              .trimmed()
                              .replace(QLatin1Char('.'), QLatin1Char(','))
                              .rightJustified(kAmountWidth)
                              .leftJustified(kColumn),
                          16, false);
    amount->setObjectName(QStringLiteral("paymentAmount%1").arg(index));
    auto* remove = new QToolButton;
    remove->setObjectName(QStringLiteral("deletePayment%1").arg(index));
    remove->setIcon(widgets::vectorIcon(widgets::IconName::Delete, widgets::Theme::danger()));
    remove->setAutoRaise(true);
    remove->setCursor(Qt::PointingHandCursor);
    // The index is fixed when the entry is built. Entries are rebuilt whenever the lines change,
    // so each index matches its position in the list.
    QObject::connect(remove, &QToolButton::clicked, pane,
                     [pane, index] { emit pane->removeRequested(index); });
    // The blanks that pad the two texts to their columns take no room of their own.
    for (QLabel* label : {title, amount})
        label->setMinimumWidth(label->fontMetrics().horizontalAdvance(label->text().trimmed()));
    layout->addWidget(title);
    // The stretch pushes the amount and the delete button to the right edge.
    layout->addStretch();
    layout->addWidget(amount);
    layout->addWidget(remove);
    return entry;
}

} // namespace

// historyWidth fixes the width of the history area; its height is always kHistoryHeight.
PaymentsPane::PaymentsPane(int historyWidth, QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("paymentsPane"));
    setStyleSheet(QStringLiteral("#paymentsPane { border: 1px solid #9E9E9E; border-radius: 5px; }"));
    auto* header = text(QStringLiteral("Pagamento(s)"), 25, false);
    header->setAlignment(Qt::AlignCenter);
    // The padding and corners are appended to the label's own stylesheet, so the font size set by
    // text() is kept.
    header->setStyleSheet(header->styleSheet() + QStringLiteral("background: #E0E0E0; padding: 8px;"
                                                                " border-top-left-radius: 5px;"
                                                                " border-top-right-radius: 5px;"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(header);
    layout->addWidget(buildHistory(historyWidth));
    layout->addWidget(buildSummary());
}

QWidget* PaymentsPane::buildHistory(int width) {
    const QSize size(width, kHistoryHeight);
    m_noPayments = text(QStringLiteral("Nenhum pagamento adicionado"), 20, false, Qt::gray);
    m_noPayments->setObjectName(QStringLiteral("noPaymentsText"));
    m_noPayments->setAlignment(Qt::AlignCenter);
    m_noPayments->setWordWrap(true);
    m_historyList = new QWidget;
    m_historyList->setStyleSheet(QStringLiteral("background: white;"));
    m_historyLines = new QVBoxLayout(m_historyList);
    m_historyLines->setContentsMargins(0, 4, 0, 4);
    m_historyLines->setSpacing(0);
    // This stretch stays the last item. Entries are inserted before it, and displayHistory()
    // removes every item except it.
    m_historyLines->addStretch();
    auto* scroll = new QScrollArea;
    m_historyScroll = scroll;
    scroll->setObjectName(QStringLiteral("paymentHistory"));
    scroll->setFixedSize(size);
    scroll->setFrameShape(QFrame::NoFrame);
    // The area is resizable and has no horizontal scroll bar, so entries take the area's width and
    // scroll only vertically.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(m_historyList);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: white; }"));

    auto* box = new QWidget;
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("background: white;"));
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_noPayments);
    layout->addWidget(scroll);
    // The placeholder and the scroll area share one fixed box. displayHistory() shows only one of
    // them at a time, so the pane keeps its size whether or not there are payments.
    box->setFixedSize(size);
    return box;
}

QWidget* PaymentsPane::buildSummary() {
    auto* summary = new QWidget;
    summary->setObjectName(QStringLiteral("paymentSummary"));
    summary->setAttribute(Qt::WA_StyledBackground);
    summary->setStyleSheet(
        QStringLiteral("#paymentSummary { background: #EEEEEE;"
                       " border-bottom-left-radius: 5px; border-bottom-right-radius: 5px; }"));
    auto* layout = new QVBoxLayout(summary);
    layout->setContentsMargins(14, 8, 14, 10);
    layout->setSpacing(6);
    // Every row except the first is preceded by a divider.
    const auto addRow = [layout](QWidget* row, bool first = false) {
        if (!first)
            layout->addWidget(divider());
        layout->addWidget(row);
    };
    // Builds a title on the left and a value label on the right. The value label is stored through
    // the reference so that display() can update it later.
    const auto plainRow = [](const QString& title, QLabel*& value, const QString& name,
                             const QColor& colour) {
        auto* row = new QWidget;
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        value = text(QString(), 18, true, colour);
        value->setObjectName(name);
        line->addWidget(text(title, 16, true));
        line->addStretch();
        line->addWidget(value);
        return row;
    };
    addRow(plainRow(QStringLiteral("SUBTOTAL"), m_subtotal, QStringLiteral("summarySubtotal"), Qt::black),
           true);
    addRow(plainRow(QStringLiteral("DESCONTO NOS ITENS"), m_itemDiscount,
                    QStringLiteral("summaryItemDiscount"), Qt::black));

    // The general-discount row is a flat button, so the whole row can be clicked.
    m_generalDiscountRow = new QPushButton;
    m_generalDiscountRow->setObjectName(QStringLiteral("generalDiscountRow"));
    m_generalDiscountRow->setFlat(true);
    m_generalDiscountRow->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* discountLine = new QHBoxLayout(m_generalDiscountRow);
    discountLine->setContentsMargins(0, 0, 0, 0);
    m_editIcon = new QLabel;
    m_editIcon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Edit, widgets::Theme::primary(), 18).pixmap(18));
    m_generalDiscount = text(QString(), 18, true);
    m_generalDiscount->setObjectName(QStringLiteral("summaryGeneralDiscount"));
    discountLine->addWidget(text(QStringLiteral("DESCONTO GERAL"), 16, true));
    discountLine->addWidget(m_editIcon);
    discountLine->addStretch();
    discountLine->addWidget(m_generalDiscount);
    // Its children pass mouse events through, so a click on the title, icon or value counts as a
    // click on the row.
    for (QWidget* child : m_generalDiscountRow->findChildren<QWidget*>())
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The row's minimum height is four pixels above the value label's hint, so the row stays tall
    // enough for its labels.
    m_generalDiscountRow->setMinimumHeight(m_generalDiscount->sizeHint().height() + 4);
    connect(m_generalDiscountRow, &QPushButton::clicked, this, &PaymentsPane::generalDiscountRequested);
    addRow(m_generalDiscountRow);

    addRow(plainRow(QStringLiteral("TOTAL"), m_total, QStringLiteral("summaryTotal"), Qt::black));
    addRow(
        plainRow(QStringLiteral("PAGO"), m_paid, QStringLiteral("summaryPaid"), widgets::Theme::success()));
    addRow(plainRow(QStringLiteral("A PAGAR"), m_due, QStringLiteral("summaryDue"), kDueColour));
    // The change row and its divider sit in one block added without addRow, so hiding the block
    // hides both.
    m_changeBlock = new QWidget;
    auto* changeLayout = new QVBoxLayout(m_changeBlock);
    changeLayout->setContentsMargins(0, 0, 0, 0);
    changeLayout->setSpacing(6);
    changeLayout->addWidget(divider());
    changeLayout->addWidget(
        plainRow(QStringLiteral("TROCO"), m_change, QStringLiteral("summaryChange"), kChangeColour));
    layout->addWidget(m_changeBlock);
    return summary;
}

void PaymentsPane::display(const SalesModalState& state) {
    displayHistory(state.historyLines);
    m_subtotal->setText(moneyText(state.subTotal));
    m_itemDiscount->setText(moneyText(state.descPrice));
    m_generalDiscount->setText(moneyText(state.descSale));
    // When the state takes no general discount, the row is disabled, shows the arrow cursor and
    // hides its edit icon.
    m_generalDiscountRow->setEnabled(state.takesGeneralDiscount());
    m_generalDiscountRow->setCursor(state.takesGeneralDiscount() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    m_editIcon->setVisible(state.takesGeneralDiscount());
    m_total->setText(moneyText(state.totalPriceFix));
    m_paid->setText(moneyText(state.paid()));
    // The due amount shows only while something is due; otherwise the row shows zero.
    m_due->setText(moneyText(state.somethingDue() ? state.totalPrice : Money()));
    m_changeBlock->setVisible(state.owesChange());
    // The change shown is totalPrice with its sign turned, so a totalPrice of -5.00 shows 5.00.
    // The text is written even while the block is hidden.
    m_change->setText(moneyText(-state.totalPrice));
}

void PaymentsPane::displayHistory(const QStringList& lines) {
    // Visibility is set on every call, before the early return below.
    m_noPayments->setVisible(lines.isEmpty());
    m_historyScroll->setVisible(!lines.isEmpty());
    // When the lines are unchanged, the entries already built are kept and no widgets are
    // recreated.
    if (lines == m_shownLines)
        return;
    m_shownLines = lines;
    // Removes every entry and leaves the trailing stretch as the only item. Deleting each widget
    // also takes it off the screen.
    while (m_historyLines->count() > 1) {
        QLayoutItem* item = m_historyLines->takeAt(0);
        delete item->widget();
        delete item;
    }
    for (int i = 0; i < lines.size(); ++i) {
        QWidget* entry = historyEntry(lines.at(i), i, this);
        // Each entry is inserted at i, before the stretch, so entries keep the order of the lines.
        m_historyLines->insertWidget(i, entry);
        entry->show(); // now, not at the layout's next pass: the entry is there once displayed
    }
}

} // namespace sales
