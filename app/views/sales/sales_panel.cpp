#include "app/views/sales/sales_panel.h"

#include "app/views/sales/sales_page_state.h"
#include "app/widgets/avatar.h"
#include "app/widgets/vector_icon.h"
#include "core/text/money_text.h"

#include <QGraphicsDropShadowEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kAvatarSize = 34;

QLabel* label(const QString& name, int pixelSize, bool bold, const QColor& colour = Qt::black) {
    auto* text = new QLabel;
    text->setObjectName(name);
    QFont font;
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    text->setFont(font);
    QPalette palette = text->palette();
    palette.setColor(QPalette::WindowText, colour);
    text->setPalette(palette);
    return text;
}

QLabel* caption(const QString& text) {
    QLabel* title = label(QString(), 14, true, Qt::gray);
    title->setText(text);
    return title;
}

QHBoxLayout* personLine(QWidget* picture, QLabel* name) {
    auto* line = new QHBoxLayout;
    line->setSpacing(10);
    line->addWidget(picture);
    line->addWidget(name, 1);
    return line;
}

void setText(QLabel* label, const QString& text) {
    if (label->text() != text)
        label->setText(text);
}

} // namespace

SalesPanel::SalesPanel(QWidget* parent)
    : QFrame(parent), m_operator(label(QStringLiteral("operatorName"), 16, false)),
      m_operatorAvatar(new widgets::Avatar(kAvatarSize)),
      m_professional(label(QStringLiteral("professionalName"), 16, false)),
      m_professionalAvatar(new widgets::Avatar(kAvatarSize)), m_counterIcon(new QLabel),
      m_customerAvatar(new widgets::Avatar(kAvatarSize)),
      m_customer(label(QStringLiteral("customerName"), 16, true)),
      m_subtotal(label(QStringLiteral("subtotalValue"), 20, false, Qt::gray)),
      m_discount(label(QStringLiteral("discountValue"), 20, false, Qt::gray)),
      m_total(label(QStringLiteral("totalValue"), 30, true)) {
    setObjectName(QStringLiteral("salesPanel"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#salesPanel { background: white; border-radius: 6px; }"));
    auto* shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(8);
    shadow->setOffset(0, 2);
    shadow->setColor(QColor(0, 0, 0, 60));
    setGraphicsEffect(shadow);
    m_counterIcon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Computer, Qt::black, kAvatarSize).pixmap(kAvatarSize));
    m_counterIcon->setFixedSize(kAvatarSize, kAvatarSize);
    m_operatorAvatar->setObjectName(QStringLiteral("operatorAvatar"));
    m_professionalAvatar->setObjectName(QStringLiteral("professionalAvatar"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(18, 16, 18, 16);
    layout->setSpacing(8);
    layout->addWidget(caption(QStringLiteral("OPERADOR")));
    layout->addLayout(personLine(m_operatorAvatar, m_operator));
    layout->addSpacing(8);
    layout->addWidget(caption(QStringLiteral("PROFISSIONAL")));
    layout->addLayout(personLine(m_professionalAvatar, m_professional));
    layout->addSpacing(8);
    layout->addWidget(caption(QStringLiteral("CLIENTE")));
    QHBoxLayout* customer = personLine(m_counterIcon, m_customer);
    customer->insertWidget(1, m_customerAvatar);
    layout->addLayout(customer);
    layout->addSpacing(16);

    auto* totals = new QGridLayout;
    totals->setVerticalSpacing(6);
    const std::pair<QString, QLabel*> lines[] = {{QStringLiteral("SUBTOTAL"), m_subtotal},
                                                 {QStringLiteral("DESCONTO"), m_discount},
                                                 {QStringLiteral("TOTAL A PAGAR"), m_total}};
    int row = 0;
    for (const auto& [title, value] : lines) {
        QLabel* name = label(QString(), value->font().pixelSize(), value->font().bold(),
                             value->palette().color(QPalette::WindowText));
        name->setText(title);
        // In a narrow panel "TOTAL A PAGAR" takes two lines; the amount always keeps one.
        name->setWordWrap(true);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        totals->addWidget(name, row, 0);
        totals->addWidget(value, row, 1);
        ++row;
    }
    layout->addLayout(totals);
}

void SalesPanel::display(const SalesPageState& state) {
    setText(m_operator, state.operatorName.value_or(QStringLiteral("SELECIONAR OPERADOR")));
    m_operatorAvatar->setUrl(state.operatorPhoto.value_or(QString()));
    setText(m_professional, state.professionalName.value_or(QStringLiteral("SELECIONAR PROFISSIONAL")));
    m_professionalAvatar->setUrl(state.professionalPhoto.value_or(QString()));
    setText(m_customer, state.customerName.value_or(QStringLiteral("VENDA BALCÃO")));
    m_counterIcon->setVisible(!state.customerId);
    m_customerAvatar->setVisible(state.customerId.has_value());
    setText(m_subtotal, moneyText(state.cartRows.calculateTotalPrice()));
    setText(m_discount, moneyText(state.cartRows.calculateDiscount()));
    setText(m_total, moneyText(state.cartRows.calculateTotal()));
}

} // namespace sales
