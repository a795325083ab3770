#include "app/widgets/dialog_card.h"

#include <QVBoxLayout>
#include <QVariant>

namespace widgets {

DialogCard::DialogCard(QWidget* parent) : QFrame(parent), m_layout(new QVBoxLayout(this)) {
    setAttribute(Qt::WA_StyledBackground);
    setProperty("dialogCard", true);
    setStyleSheet(QStringLiteral("[dialogCard=\"true\"] { background: white; border-radius: 12px; }"));
    m_layout->setContentsMargins(28, 24, 28, 20);
    m_layout->setSpacing(16);
}

} // namespace widgets
