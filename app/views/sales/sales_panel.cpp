/*
 * Shows the sale's operator, professional, customer and money totals in a raised card, drawn from
 * a SalesPageState by display(). The constructor builds every label and line once and calls
 * arrange(), which lays them out in one of two modes. Wide mode stacks each caption over its
 * person, with the totals below. Compact mode puts each caption beside its person and the totals
 * beside the people, at smaller sizes. setCompact() switches mode only on a change. Resizes of the
 * three totals captions are watched so fitCaptions() keeps each caption within two lines. Taps on
 * the professional or customer line are re-emitted as the panel's own professionalTapped and
 * customerTapped.
 */
#include "app/views/sales/sales_panel.h"

#include "app/views/sales/sales_page_state.h"
#include "app/widgets/avatar.h"
#include "app/widgets/elided_label.h"
#include "app/widgets/label_fit.h"
#include "app/widgets/painted_shadow.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/tap_area.h"
#include "app/widgets/vector_icon.h"
#include "core/text/money_text.h"

#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>

#include <initializer_list>

namespace sales {
namespace {

// Shared by the three avatars and the counter icon, which take turns in the customer line, so
// swapping them keeps that line's size.
constexpr int kAvatarSize = 34;
// Text sizes beside the cart, then compact.
constexpr int kCaptionPixelSize[] = {14, 12};
constexpr int kAmountPixelSize[] = {20, 16};
constexpr int kTotalPixelSize[] = {30, 20};
// The floor fitCaptions may shrink a totals caption to, in either mode.
constexpr int kSmallestCaptionPixelSize = 11;
constexpr qreal kRadius = 6;
constexpr widgets::ShadowLook kShadow{4, 2, 24};
// Compact mode pins the totals column to exactly this width, as both minimum and maximum.
constexpr int kCompactTotalsWidth = 230;

// Starts from the label's current font, so only the size and weight change.
void setPixelFont(QLabel* label, int pixelSize, bool bold) {
    QFont font = label->font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    label->setFont(font);
}

// Sets the text colour through the palette's WindowText role, and returns the same label so it can
// be built inside the constructor's initializer list.
QLabel* styled(QLabel* text, const QString& name, int pixelSize, bool bold,
               const QColor& colour = Qt::black) {
    text->setObjectName(name);
    setPixelFont(text, pixelSize, bold);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

QLabel* label(const QString& name, int pixelSize, bool bold, const QColor& colour = Qt::black) {
    return styled(widgets::plainLabel(), name, pixelSize, bold, colour);
}

// The three names stay at 16 px in both modes: arrange() never changes their font.
QLabel* elided(const QString& name, bool bold) {
    return styled(new widgets::ElidedLabel, name, 16, bold);
}

// Captions start at the wide size; arrange() resets them for the current mode.
QLabel* caption(const QString& text) {
    QLabel* title = label(QString(), kCaptionPixelSize[0], true, Qt::gray);
    title->setText(text);
    return title;
}

// A person's picture and name, on `line`; a name too long for its room is cut with "…".
QWidget* personLine(QWidget* line, std::initializer_list<QWidget*> pictures, QLabel* name) {
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget* picture : pictures)
        layout->addWidget(picture);
    layout->addWidget(name, 1);
    return line;
}

// display() runs on every refresh, so a label whose text is unchanged is left untouched rather
// than set again.
void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// The operator's line is a plain widget and cannot be tapped. The professional's and customer's
// lines are TapAreas. The customer's line holds both the counter icon and the avatar, and
// display() shows only one of them.
SalesPanel::SalesPanel(QWidget* parent)
    : QFrame(parent), m_operator(elided(QStringLiteral("operatorName"), false)),
      m_operatorAvatar(new widgets::Avatar(kAvatarSize)),
      m_professional(elided(QStringLiteral("professionalName"), false)),
      m_professionalAvatar(new widgets::Avatar(kAvatarSize)), m_counterIcon(new QLabel),
      m_customerAvatar(new widgets::Avatar(kAvatarSize)),
      m_customer(elided(QStringLiteral("customerName"), true)),
      m_subtotal(label(QStringLiteral("subtotalValue"), kAmountPixelSize[0], false, Qt::gray)),
      m_discount(label(QStringLiteral("discountValue"), kAmountPixelSize[0], false, Qt::gray)),
      m_total(label(QStringLiteral("totalValue"), kTotalPixelSize[0], true)),
      m_subtotalTitle(label(QString(), kAmountPixelSize[0], false, Qt::gray)),
      m_discountTitle(label(QString(), kAmountPixelSize[0], false, Qt::gray)),
      m_totalTitle(label(QStringLiteral("totalCaption"), kTotalPixelSize[0], true)),
      m_captions{caption(QStringLiteral("OPERADOR")), caption(QStringLiteral("PROFISSIONAL")),
                 caption(QStringLiteral("CLIENTE"))},
      m_professionalLine(new widgets::TapArea(QStringLiteral("professionalLine"))),
      m_customerLine(new widgets::TapArea(QStringLiteral("customerLine"))),
      m_people{personLine(new QWidget, {m_operatorAvatar}, m_operator),
               personLine(m_professionalLine, {m_professionalAvatar}, m_professional),
               personLine(m_customerLine, {m_counterIcon, m_customerAvatar}, m_customer)},
      m_totals(new QWidget), m_peopleGrid(new QGridLayout),
      m_layout(new QBoxLayout(QBoxLayout::TopToBottom, this)) {
    setObjectName(QStringLiteral("salesPanel"));
    // The icon is drawn once, at avatar size, and never changes afterwards.
    m_counterIcon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Computer, Qt::black, kAvatarSize).pixmap(kAvatarSize));
    m_counterIcon->setFixedSize(kAvatarSize, kAvatarSize);
    m_operatorAvatar->setObjectName(QStringLiteral("operatorAvatar"));
    m_professionalAvatar->setObjectName(QStringLiteral("professionalAvatar"));
    // The operator is the one signed in: only the professional and the customer can be changed.
    connect(m_professionalLine, &widgets::TapArea::tapped, this, &SalesPanel::professionalTapped);
    connect(m_customerLine, &widgets::TapArea::tapped, this, &SalesPanel::customerTapped);

    auto* totals = new QVBoxLayout(m_totals);
    totals->setContentsMargins(0, 0, 0, 0);
    totals->setSpacing(6);
    m_totalTitle->setText(QStringLiteral("TOTAL A PAGAR"));
    m_subtotalTitle->setText(QStringLiteral("SUBTOTAL"));
    m_discountTitle->setText(QStringLiteral("DESCONTO"));
    const std::pair<QLabel*, QLabel*> lines[] = {
        {m_subtotalTitle, m_subtotal}, {m_discountTitle, m_discount}, {m_totalTitle, m_total}};
    for (const auto& [title, value] : lines) {
        // An amount always shows whole on one line; its caption takes what is left, on two
        // lines and in a smaller size where it must.
        title->setWordWrap(true);
        title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The filter makes every resize of these captions refit their font (see eventFilter).
        title->installEventFilter(this);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        line->addWidget(title, 1);
        line->addWidget(value);
        totals->addLayout(line);
    }
    m_peopleGrid->setContentsMargins(0, 0, 0, 0);
    m_layout->addLayout(m_peopleGrid);
    m_layout->addWidget(m_totals);
    // Puts the captions and people into the grid for the first time; until this runs the grid
    // holds nothing.
    arrange();
}

void SalesPanel::setCompact(bool compact) {
    // Without this check an unchanged mode would remove and re-add every widget.
    if (compact == m_compact)
        return;
    m_compact = compact;
    arrange();
}

void SalesPanel::arrange() {
    for (std::size_t i = 0; i < m_people.size(); ++i) {
        // Each widget is taken out first so it sits in only one cell after a mode change; on the
        // first call they are not in the grid yet.
        m_peopleGrid->removeWidget(m_captions[i]);
        m_peopleGrid->removeWidget(m_people[i]);
        const int row = static_cast<int>(i);
        // Compact: person i shares row i with its caption. Wide: the caption spans both columns of
        // row 2i and the person the row under it, so the customer (i = 2) lands on rows 4 and 5.
        if (m_compact) {
            m_peopleGrid->addWidget(m_captions[i], row, 0);
            m_peopleGrid->addWidget(m_people[i], row, 1);
        } else {
            m_peopleGrid->addWidget(m_captions[i], 2 * row, 0, 1, 2);
            m_peopleGrid->addWidget(m_people[i], 2 * row + 1, 0, 1, 2);
        }
    }
    m_peopleGrid->setVerticalSpacing(m_compact ? 4 : 8);
    m_peopleGrid->setHorizontalSpacing(m_compact ? 8 : 12);
    m_layout->setSpacing(m_compact ? 16 : 24);
    // Left to right puts the people grid and the totals side by side.
    m_layout->setDirection(m_compact ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    // Compact, the totals keep a fixed width and the names take what is left.
    m_layout->setStretch(0, m_compact ? 1 : 0);
    m_totals->setMinimumWidth(m_compact ? kCompactTotalsWidth : 0);
    m_totals->setMaximumWidth(m_compact ? kCompactTotalsWidth : QWIDGETSIZE_MAX);
    m_layout->setContentsMargins(m_compact ? QMargins(14, 10, 14, 10) : QMargins(18, 16, 18, 16));
    const int size = m_compact ? 1 : 0;
    for (QLabel* caption : m_captions)
        setPixelFont(caption, kCaptionPixelSize[size], true);
    for (QLabel* amount : {m_subtotalTitle, m_subtotal, m_discountTitle, m_discount})
        setPixelFont(amount, kAmountPixelSize[size], false);
    setPixelFont(m_total, kTotalPixelSize[size], true);
    setPixelFont(m_totalTitle, kTotalPixelSize[size], true);
    // The starting sizes just changed, so the captions must be fitted again from the new largest
    // size.
    fitCaptions();
}

// For each totals caption, asks shrinkFontToFit for a size between the mode's size (for example 20
// px for SUBTOTAL in wide mode) and 11 px at which the text fits.
void SalesPanel::fitCaptions() {
    const int size = m_compact ? 1 : 0;
    const std::pair<QLabel*, int> captions[] = {{m_subtotalTitle, kAmountPixelSize[size]},
                                                {m_discountTitle, kAmountPixelSize[size]},
                                                {m_totalTitle, kTotalPixelSize[size]}};
    for (const auto& [caption, largest] : captions)
        widgets::shrinkFontToFit(caption, largest, kSmallestCaptionPixelSize,
                                 [&](const QFontMetrics& metrics) {
                                     // The text fits when, wrapped to the caption's current width,
                                     // it needs no more than two line spacings of height, which
                                     // means at most two lines.
                                     return widgets::wrapsWithin(metrics, caption->text(), caption->width(),
                                                                 2 * metrics.lineSpacing());
                                 });
}

// The filter is installed only on the three totals captions, so a resize of any one of them refits
// all three. The event is passed on rather than consumed.
bool SalesPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize)
        fitCaptions();
    return QFrame::eventFilter(watched, event);
}

void SalesPanel::paintEvent(QPaintEvent*) {
    // The shadow takes room inside the panel's margins.
    QPainter painter(this);
    widgets::paintRaisedCard(painter, rect(), kRadius, kShadow);
}

void SalesPanel::display(const SalesPageState& state) {
    // Unset names show the prompt to select one. A missing customer name shows a counter sale.
    setText(m_operator, state.operatorName.value_or(QStringLiteral("SELECIONAR OPERADOR")));
    m_operatorAvatar->setUrl(state.operatorPhoto.value_or(QString()));
    setText(m_professional, state.professionalName.value_or(QStringLiteral("SELECIONAR PROFISSIONAL")));
    m_professionalAvatar->setUrl(state.professionalPhoto.value_or(QString()));
    setText(m_customer, state.customerName.value_or(QStringLiteral("VENDA BALCÃO")));
    // Which picture shows depends only on whether a customer id is set, not on the name.
    m_counterIcon->setVisible(!state.customerId);
    m_customerAvatar->setVisible(state.customerId.has_value());
    // All three amounts are worked out from the cart's rows on each call: subtotal, discount, then
    // the total to pay.
    setText(m_subtotal, moneyText(state.cartRows.calculateTotalPrice()));
    setText(m_discount, moneyText(state.cartRows.calculateDiscount()));
    setText(m_total, moneyText(state.cartRows.calculateTotal()));
}

} // namespace sales
