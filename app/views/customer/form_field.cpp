/*
 * Wraps a control with a caption above it and an error line below it; the error stays hidden until
 * setError() gives it text.
 */
#include "app/views/customer/form_field.h"

#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace customer {

FormField::FormField(const QString& caption, QWidget* control, QWidget* parent)
    : QWidget(parent), m_caption(widgets::plainLabel(caption)), m_control(control),
      m_error(widgets::plainLabel()) {
    m_caption->setStyleSheet(
        QStringLiteral("font-size: 13px; color: %1;").arg(widgets::Theme::primary().name()));
    // The error label's name comes from the control's, so the control must already be named when
    // passed in; e.g. "nameField" gives "nameFieldError".
    m_error->setObjectName(control->objectName() + QStringLiteral("Error"));
    m_error->setStyleSheet(
        QStringLiteral("font-size: 12px; color: %1;").arg(widgets::Theme::danger().name()));
    m_error->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(m_caption);
    layout->addWidget(control);
    layout->addWidget(m_error);
    setCaption(caption);
}

void FormField::setCaption(const QString& caption) {
    if (m_caption->text() != caption)
        m_caption->setText(caption);
    // A line edit also takes the caption as its placeholder; any other control gets only the
    // caption label.
    if (auto* field = qobject_cast<QLineEdit*>(m_control))
        field->setPlaceholderText(caption);
}

void FormField::setError(const QString& error) {
    m_error->setText(error);
    m_error->setVisible(!error.isEmpty());
}

} // namespace customer
