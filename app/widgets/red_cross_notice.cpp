#include "app/widgets/red_cross_notice.h"

#include "app/widgets/status_icon.h"
#include "app/widgets/theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

RedCrossNotice::RedCrossNotice(const QString& message, QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("redCrossNotice"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto* icon = new StatusIcon(StatusIcon::Kind::Cross, 56);
    auto* label = new QLabel(message);
    label->setObjectName(QStringLiteral("noticeText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 17px; font-weight: 700;"));
    auto* ok = new QPushButton(QStringLiteral("OK"));
    ok->setObjectName(QStringLiteral("noticeOk"));
    ok->setCursor(Qt::PointingHandCursor);
    ok->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 6px; padding: 8px 32px;"
                                     "font-size: 15px; font-weight: 600;")
                          .arg(Theme::primary().name()));
    connect(ok, &QPushButton::clicked, this, &RedCrossNotice::closeRequested);
    cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(label);
    cardLayout()->addWidget(ok, 0, Qt::AlignHCenter);
}

} // namespace widgets
