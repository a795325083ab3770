/*
 * Builds a card with a 64-pixel check icon above a centred 20-pixel text, both added to the card's
 * layout in the constructor. setDetail inserts a smaller grey label at layout index 2. addAction
 * creates a centred row of buttons on its first call and appends that row to the layout, so every
 * later button joins the same row.
 */
#include "app/widgets/success_dialog.h"

#include "app/widgets/message_label.h"
#include "app/widgets/status_icon.h"
#include "app/widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

// setDetail's insert at index 2 counts on the icon and this text being the layout's first two
// items.
SuccessDialog::SuccessDialog(const QString& text, QWidget* parent) : DialogCard(parent) {
    setObjectName(QStringLiteral("successDialog"));
    setMinimumWidth(320);
    setMaximumWidth(520);
    auto* icon = new StatusIcon(StatusIcon::Kind::Check, 64);
    auto* label = new MessageLabel(text, widestText());
    label->setObjectName(QStringLiteral("successText"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 20px;"));
    cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    cardLayout()->addWidget(label);
}

void SuccessDialog::setDetail(const QString& detail) {
    auto* label = new MessageLabel(detail, widestText());
    label->setObjectName(QStringLiteral("successDetail"));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #5A6770;"));
    // Under the text, above the buttons.
    cardLayout()->insertWidget(2, label);
}

QPushButton* SuccessDialog::addAction(const QString& label, const QString& objectName, bool primary) {
    // Created on the first call only; a detail set afterwards still goes above this row because it
    // is inserted at index 2.
    if (!m_actions) {
        m_actions = new QHBoxLayout;
        m_actions->setAlignment(Qt::AlignHCenter);
        cardLayout()->addLayout(m_actions);
    }
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setFixedSize(140, 38);
    const QColor colour = primary ? Theme::primary() : QColor(Qt::black);
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %1;"
                                         " border-radius: 4px; }")
                              .arg(colour.name()));
    m_actions->addWidget(button);
    return button;
}

} // namespace widgets
