#include "app/widgets/success_dialog.h"

#include "app/widgets/status_icon.h"

#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

SuccessDialog::SuccessDialog(const QString& text, QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("successDialog"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto* icon = new StatusIcon(StatusIcon::Kind::Check, 64);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("successText"));
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 20px;"));
    cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(label);
}

} // namespace widgets
