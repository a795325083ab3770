/*
 * The base frame for dialogs: a white, rounded, styled card with a vertical layout and fixed
 * margins. Subclasses fill the layout through cardLayout() and create their flat text buttons with
 * textButton().
 */
#include "app/widgets/dialog_card.h"

#include "app/widgets/theme.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <QVariant>

namespace widgets {

DialogCard::DialogCard(QWidget* parent) : QFrame(parent), m_layout(new QVBoxLayout(this)) {
    // Lets the style sheet's white background and rounded corners be painted behind the card.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("dialogCard", true);
    // Selects by property so the white background does not pass down to the widgets inside the
    // card.
    setStyleSheet(QStringLiteral("[dialogCard=\"true\"] { background: white; border-radius: 12px; }"));
    m_layout->setContentsMargins(28, 24, 28, 20);
    m_layout->setSpacing(16);
}

int DialogCard::widestText() const {
    const QMargins margins = m_layout->contentsMargins();
    // For example, a maximum width of 480 leaves 480 − 28 − 28 = 424.
    return maximumWidth() - margins.left() - margins.right();
}

QPushButton* DialogCard::textButton(const QString& label, const QString& objectName) {
    auto* button = new QPushButton(label);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("color: %1; font-weight: 600; padding: 6px 14px;").arg(Theme::primary().name()));
    return button;
}

} // namespace widgets
