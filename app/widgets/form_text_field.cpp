/*
 * Stacks the outlined field over a small error label in a column without margins. text() reads the
 * field, and setError and error() write and read the label, so a caller tests for a refused value
 * by whether error() is empty.
 */
#include "app/widgets/form_text_field.h"

#include "app/widgets/dravik_text_form_field.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QLabel>
#include <QVBoxLayout>

namespace widgets {

FormTextField::FormTextField(const QString& label, const QString& objectName, QWidget* parent)
    : QWidget(parent),
      m_edit(new DravikTextFormField(label, {QColor(0x9E, 0x9E, 0x9E), Theme::primary(), Qt::white}, false)),
      m_error(plainLabel()) {
    m_edit->setObjectName(objectName);
    m_error->setObjectName(objectName + QStringLiteral("Error"));
    m_error->setStyleSheet(QStringLiteral("font-size: 12px; color: %1;").arg(Theme::danger().name()));
    m_error->setFixedHeight(16);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_edit);
    layout->addWidget(m_error);
}

QString FormTextField::text() const {
    return m_edit->text();
}

void FormTextField::setError(const QString& message) {
    m_error->setText(message);
}

QString FormTextField::error() const {
    // Returns the message last given to setError, which Fit::save checks to stop.
    return m_error->text();
}

} // namespace widgets
