/*
 * Builds a confirmation card showing a help icon, a title, a question naming the item and two
 * buttons, and sizes it from its parent's width. OK emits confirmed and then closeRequested, so a
 * listener acting on the removal runs before the one that closes the card; CANCELAR emits only
 * closeRequested.
 */
#include "app/views/sales/remove_item_dialog.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace sales {

RemoveItemDialog::RemoveItemDialog(const QString& itemName, QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("removeItemDialog"));
    auto* icon = new QLabel;
    icon->setPixmap(
        widgets::vectorIcon(widgets::IconName::Help, QColor(0x19, 0x76, 0xD2), 50).pixmap(50, 50));
    auto* title = widgets::plainLabel(QStringLiteral("Remover Item"));
    title->setObjectName(QStringLiteral("removeItemTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 700;"));
    auto* question = new QLabel(
        QStringLiteral("Deseja remover <b>%1</b> da lista de compras?").arg(itemName.toHtmlEscaped()));
    question->setObjectName(QStringLiteral("removeItemQuestion"));
    question->setTextFormat(Qt::RichText);
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setStyleSheet(QStringLiteral("font-size: 19px;"));

    QPushButton* ok = widgets::filledButton(QStringLiteral("OK"), QStringLiteral("removeItemOk"),
                                            widgets::Theme::primary());
    QPushButton* cancel = widgets::filledButton(
        QStringLiteral("CANCELAR"), QStringLiteral("removeItemCancel"), widgets::Theme::disabled());
    connect(ok, &QPushButton::clicked, this, [this] {
        // confirmed goes out before closeRequested.
        emit confirmed();
        emit closeRequested();
    });
    connect(cancel, &QPushButton::clicked, this, &RemoveItemDialog::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    buttons->addStretch();

    cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(title, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(question);
    cardLayout()->addLayout(buttons);
}

QSize RemoveItemDialog::sizeHint() const {
    // Without a parent there is no width to take a share of, so the card's own hint is used.
    if (!parentWidget())
        return DialogCard::sizeHint();
    // Multiplying before dividing keeps integer precision: a parent 1200 wide gives 360, but never
    // less than the minimum the content needs; the height is then asked for that width, so the
    // wrapped question fits.
    const int width = std::max(minimumSizeHint().width(), parentWidget()->width() * 3 / 10);
    return {width, layout()->heightForWidth(width)};
}

} // namespace sales
