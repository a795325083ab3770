/*
 * Builds a notice card that stacks a red cross icon, an optional title, the message and an OK
 * button, each centred, with the button's click re-emitted as closeRequested.
 */
#include "app/widgets/red_cross_notice.h"

#include "app/widgets/message_label.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/status_icon.h"
#include "app/widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

RedCrossNotice::RedCrossNotice(const QString& message, QWidget* parent)
    : RedCrossNotice(QString(), message, parent) {}

RedCrossNotice::RedCrossNotice(const QString& title, const QString& message, QWidget* parent)
    : DialogCard(parent) {
    setObjectName(QStringLiteral("redCrossNotice"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto* icon = new StatusIcon(StatusIcon::Kind::Cross, 56);
    cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    if (!title.isEmpty()) {
        auto* titleLabel = plainLabel(title);
        titleLabel->setObjectName(QStringLiteral("noticeTitle"));
        titleLabel->setAlignment(Qt::AlignCenter);
        titleLabel->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 700;"));
        cardLayout()->addWidget(titleLabel);
    }
    auto* label = new MessageLabel(message, widestText());
    label->setObjectName(QStringLiteral("noticeText"));
    label->setAlignment(Qt::AlignCenter);
    // Without a title the message takes the title's place, so it is set larger and bold.
    label->setStyleSheet(title.isEmpty() ? QStringLiteral("font-size: 17px; font-weight: 700;")
                                         : QStringLiteral("font-size: 16px;"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("noticeOk"));
    ok->setCursor(Qt::PointingHandCursor);
    // The button colour is the theme's primary colour, its name filling %1.
    ok->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 6px; padding: 8px 32px;"
                                     "font-size: 15px; font-weight: 600;")
                          .arg(Theme::primary().name()));
    // Only a signal: closing the card is left to whoever listens to closeRequested.
    connect(ok, &QPushButton::clicked, this, &RedCrossNotice::closeRequested);
    cardLayout()->addWidget(label);
    cardLayout()->addWidget(ok, 0, Qt::AlignHCenter);
}

} // namespace widgets
