/*
 * Builds the "Desconto" card: a money field prefilled with the current discount, the maximum as
 * text, an optional reason field and the Aplicar and Fechar buttons. Aplicar is enabled only while
 * the field's amount does not exceed the maximum, checked again on every text or selection change
 * and once after the first show. apply() reads the amount, passes it and the reason to the
 * opener's callbacks, and closes.
 */
#include "app/views/sales/discount_dialog.h"

#include "app/navigator.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/money_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/text/money_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kWidth = 420;

// Appends a grey disabled look, so a refused discount visibly turns Aplicar off.
QPushButton* actionButton(const QString& label, const QString& name, const QColor& fill) {
    QPushButton* button = widgets::filledButton(label, name, fill);
    button->setMinimumWidth(100);
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral("QPushButton:disabled { background: #C8CDD2; color: #F4F6F8; }"));
    return button;
}

} // namespace

DiscountDialog::DiscountDialog(OnValue onValue, OnDone onDone, OnReason onReason, double discount,
                               double maxDiscount, const QString& reason, bool isItem, QWidget* parent)
    : DialogCard(parent), m_onValue(std::move(onValue)), m_onDone(std::move(onDone)),
      m_onReason(std::move(onReason)), m_maxDiscount(maxDiscount),
      m_field(new widgets::MoneyField(QStringLiteral("discountField"), {}, QStringLiteral("R$ "))),
      m_reason(new QLineEdit),
      m_apply(actionButton(QStringLiteral("Aplicar"), QStringLiteral("applyDiscountButton"),
                           widgets::Theme::primary())) {
    setObjectName(QStringLiteral("discountDialog"));
    setFixedWidth(kWidth);
    auto* title = widgets::plainLabel(QStringLiteral("Desconto"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));

    // No grouping: the field holds what the money formatter would have made of the digits.
    m_field->lineEdit()->setText(
        QString::number(discount, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    connect(m_field->lineEdit(), &QLineEdit::textChanged, this, &DiscountDialog::updateDiscountValidity);
    // Selection changes recheck too, which covers the selectAll done after the first show.
    connect(m_field->lineEdit(), &QLineEdit::selectionChanged, this, &DiscountDialog::updateDiscountValidity);
    auto* maximum =
        widgets::plainLabel(QStringLiteral("Valor Máximo para Desconto: ") + moneyText(maxDiscount));
    maximum->setObjectName(QStringLiteral("maxDiscountText"));
    maximum->setStyleSheet(QStringLiteral("font-size: 14px; color: #555555;"));

    m_reason->setObjectName(QStringLiteral("discountReasonField"));
    m_reason->setPlaceholderText(QStringLiteral("Motivo do desconto"));
    m_reason->setText(reason);
    m_reason->setMinimumHeight(38);
    m_reason->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid #9E9E9E;"
                                           " font-size: 15px; }"));
    m_reason->setVisible(isItem);

    // Disabled until the first check after showing, so the button never starts enabled for a
    // discount above the maximum.
    m_apply->setEnabled(false);
    QPushButton* close = actionButton(QStringLiteral("Fechar"), QStringLiteral("closeDiscountButton"),
                                      widgets::Theme::disabled());
    connect(m_apply, &QPushButton::clicked, this, &DiscountDialog::apply);
    connect(close, &QPushButton::clicked, this, &DiscountDialog::closeRequested);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(m_apply);
    actions->addWidget(close);

    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_field);
    cardLayout()->addWidget(maximum);
    // Outside item mode the reason field is never added to the card, yet apply() still hands its
    // text, the starting reason, to onReason.
    if (isItem)
        cardLayout()->addWidget(m_reason);
    cardLayout()->addLayout(actions);
    // Focus given to the dialog goes on to the money field.
    setFocusProxy(m_field);
}

void DiscountDialog::show(OnValue onValue, OnDone onDone, OnReason onReason, double discount,
                          double maxDiscount, const QString& reason, bool isItem) {
    routes::Navigator::instance().showClosable(new DiscountDialog(std::move(onValue), std::move(onDone),
                                                                  std::move(onReason), discount, maxDiscount,
                                                                  reason, isItem),
                                               true);
}

void DiscountDialog::showEvent(QShowEvent* event) {
    DialogCard::showEvent(event);
    // Only the first show selects and checks; later shows leave the text and selection as the
    // operator left them.
    if (m_shown)
        return;
    m_shown = true;
    // After the first frame: the first digit typed replaces the current discount, which is
    // judged once so that "Aplicar" can take it as it stands.
    QTimer::singleShot(0, this, [this] {
        m_field->lineEdit()->selectAll();
        updateDiscountValidity();
    });
}

double DiscountDialog::discount() const {
    return m_field->amount().value_or(0.0);
}

void DiscountDialog::updateDiscountValidity() {
    // A discount equal to the maximum is allowed: with a maximum of 20, "20,00" enables Aplicar
    // and "20,01" disables it; an empty field counts as 0 and enables it.
    m_apply->setEnabled(discount() <= m_maxDiscount);
}

void DiscountDialog::apply() {
    const double value = discount();
    // Each callback may be empty and is then skipped, without changing the order in which the
    // others run.
    if (m_onValue)
        m_onValue(value);
    if (m_onDone)
        m_onDone(0);
    if (m_onReason)
        m_onReason(m_reason->text());
    emit closeRequested();
}

} // namespace sales
