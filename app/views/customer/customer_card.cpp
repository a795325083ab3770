/*
 * Builds the card for one customer: a flat name button, a line of icon-and-text details ending in
 * an edit button, and a divider, stacked vertically. Both buttons' lambdas capture their own copy
 * of the customer, so the signals carry the id or record as they were when the card was built.
 */
#include "app/views/customer/customer_card.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace customer {
namespace {

const QColor kMuted(0x55, 0x5F, 0x68);

// An icon and its value, or nothing for an empty value.
void addDetail(QHBoxLayout* line, widgets::IconName icon, const QString& name,
               const std::optional<QString>& value) {
    // A missing or empty value adds no icon, no text and no spacing, so the next detail closes up
    // on the previous one.
    if (!value || value->isEmpty())
        return;
    auto* picture = new QLabel;
    picture->setPixmap(widgets::vectorIcon(icon, kMuted, 18).pixmap(18, 18));
    auto* text = widgets::plainLabel(*value);
    text->setObjectName(name);
    text->setStyleSheet(QStringLiteral("color: %1; font-size: 14px;").arg(kMuted.name()));
    line->addWidget(picture);
    line->addWidget(text);
    // The spacing after each shown detail separates its text from the next icon.
    line->addSpacing(18);
}

} // namespace

CustomerCard::CustomerCard(const Customer& customer, QWidget* parent) : QFrame(parent) {
    // A customer without an id is numbered 0, so such cards share names like "customerCard0".
    const QString id = QString::number(customer.id.value_or(0));
    setObjectName(QStringLiteral("customerCard") + id);

    auto* name = new QPushButton(customer.short_name.value_or(QString()));
    name->setObjectName(QStringLiteral("customerName") + id);
    name->setFlat(true);
    name->setCursor(Qt::PointingHandCursor);
    name->setStyleSheet(
        QStringLiteral("QPushButton { font-size: 19px; font-weight: 600; color: %1; text-align: left;"
                       " border: none; padding: 0; }")
            .arg(widgets::Theme::primary().name()));
    // The click emits the customer's id, or 0 when the customer has none.
    connect(name, &QPushButton::clicked, this,
            [this, customer] { emit detailRequested(customer.id.value_or(0)); });

    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    addDetail(line, widgets::IconName::Badge, QStringLiteral("customerCpf") + id, customer.federal_tax_id);
    addDetail(line, widgets::IconName::Mail, QStringLiteral("customerEmail") + id, customer.emails);
    addDetail(line, widgets::IconName::Phone, QStringLiteral("customerPhone") + id, customer.phones);
    // The stretch pushes the edit button to the right end of the details line.
    line->addStretch();
    QPushButton* edit =
        widgets::outlinedButton(QStringLiteral("Editar Cliente"), QStringLiteral("editCustomer") + id,
                                widgets::Theme::primary(), QSize(140, 34));
    connect(edit, &QPushButton::clicked, this, [this, customer] { emit editRequested(customer); });
    line->addWidget(edit);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: #DADDE0;"));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(name, 0, Qt::AlignLeft);
    layout->addLayout(line);
    layout->addWidget(divider);
}

} // namespace customer
