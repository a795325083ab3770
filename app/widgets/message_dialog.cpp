/*
 * Builds the standard alert card. Its layout gets three entries: the title, the message and the
 * button row. setDetail and setReason add further labels by position, relative to these. Every
 * text label is a MessageLabel bounded by widestText(), so they wrap alike within the card's 320
 * to 520 pixels.
 */
#include "app/widgets/message_dialog.h"

#include "app/widgets/message_label.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

MessageDialog::MessageDialog(const QString& title, const QString& message, const QString& button,
                             QWidget* parent)
    : DialogCard(parent) {
    setObjectName(QStringLiteral("messageDialog"));
    setMinimumWidth(320);
    setMaximumWidth(520);

    auto* titleLabel = plainLabel(title);
    titleLabel->setObjectName(QStringLiteral("messageTitle"));
    titleLabel->setAlignment(Qt::AlignCenter);
    titleLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));

    auto* messageLabel = new MessageLabel(message, widestText());
    messageLabel->setObjectName(QStringLiteral("messageText"));
    messageLabel->setStyleSheet(QStringLiteral("font-size: 15px;"));

    auto* closeButton = new QPushButton(button);
    closeButton->setObjectName(QStringLiteral("messageButton"));
    closeButton->setFlat(true);
    closeButton->setCursor(Qt::PointingHandCursor);
    closeButton->setStyleSheet(
        QStringLiteral("color: %1; font-size: 15px; font-weight: 600; padding: 6px 12px;")
            .arg(Theme::primary().name()));
    // The button only signals; the owner of the dialog does the closing.
    connect(closeButton, &QPushButton::clicked, this, &MessageDialog::closeRequested);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(closeButton);

    cardLayout()->addWidget(titleLabel);
    cardLayout()->addWidget(messageLabel);
    cardLayout()->addLayout(buttons);
}

void MessageDialog::setDetail(const QString& detail) {
    auto* detailLabel = new MessageLabel(detail, widestText());
    detailLabel->setObjectName(QStringLiteral("messageDetail"));
    detailLabel->setStyleSheet(QStringLiteral("font-size: 14px; color: #333333;"));
    // Right under the message.
    cardLayout()->insertWidget(2, detailLabel);
}

void MessageDialog::setReason(const QString& reason) {
    auto* reasonLabel = new MessageLabel(reason, widestText());
    reasonLabel->setObjectName(QStringLiteral("messageReason"));
    reasonLabel->setStyleSheet(QStringLiteral("font-size: 13px; color: #5A6770;"));
    // Above the button.
    cardLayout()->insertWidget(cardLayout()->count() - 1, reasonLabel);
}

} // namespace widgets
