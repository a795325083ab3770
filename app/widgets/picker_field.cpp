/*
 * Builds a captioned field whose value sits in a flat push button: the button's click is forwarded
 * as the field's own clicked signal, and the value is read and written as the button's text.
 */
#include "app/widgets/picker_field.h"

#include "app/widgets/plain_text.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {

PickerField::PickerField(const QString& objectName, const QString& caption, IconName icon, QWidget* parent)
    : QWidget(parent), m_box(new QPushButton) {
    auto* label = plainLabel(caption);
    label->setStyleSheet(QStringLiteral("color: #555555; font-size: 12px;"));
    m_box->setObjectName(objectName);
    m_box->setCursor(Qt::PointingHandCursor);
    m_box->setIcon(vectorIcon(icon, QColor(0x55, 0x55, 0x55)));
    m_box->setLayoutDirection(Qt::RightToLeft); // the icon at the end of the box
    m_box->setFixedHeight(40);
    m_box->setStyleSheet(QStringLiteral("QPushButton { background: white; border: 1px solid #B0B8C0;"
                                        " border-radius: 4px; padding: 0 10px; font-size: 15px;"
                                        " text-align: left; }"));
    connect(m_box, &QPushButton::clicked, this, &PickerField::clicked);

    // No margins of its own, so the field lines up with its neighbours in a form; caption and box
    // sit 2 px apart.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(label);
    layout->addWidget(m_box);
}

void PickerField::setText(const QString& text) {
    m_box->setText(text);
}

QString PickerField::text() const {
    return m_box->text();
}

} // namespace widgets
