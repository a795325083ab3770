#include "app/widgets/page_head.h"

#include "app/widgets/theme.h"
#include "app/widgets/vector_icon.h"

#include <QLabel>
#include <QLineEdit>

namespace widgets {

QLabel* pageTitle(const QString& text, const QString& objectName) {
    auto* title = new QLabel(text);
    title->setObjectName(objectName);
    title->setStyleSheet(
        QStringLiteral("font-size: 30px; font-weight: 700; color: %1;").arg(Theme::primary().name()));
    return title;
}

QLineEdit* searchField(const QString& objectName) {
    auto* field = new QLineEdit;
    field->setObjectName(objectName);
    field->setPlaceholderText(QStringLiteral("Pesquisar"));
    field->setFixedSize(500, 45);
    field->addAction(vectorIcon(IconName::Search, QColor(0x55, 0x55, 0x55)), QLineEdit::LeadingPosition);
    field->setStyleSheet(QStringLiteral("QLineEdit { background: white; border: 1px solid #B0B8C0;"
                                        " border-radius: 4px; padding: 0 8px; font-size: 16px; }"
                                        "QLineEdit:focus { border: 2px solid %1; }")
                             .arg(Theme::primary().name()));
    return field;
}

} // namespace widgets
