#include "app/widgets/dravik_text_form_field.h"

namespace widgets {

DravikTextFormField::DravikTextFormField(const QString& label, const Colors& colors, bool hideText,
                                         std::function<void(const QString&)> onSubmit, QWidget* parent)
    : QLineEdit(parent) {
    setPlaceholderText(label);
    setAccessibleName(label);
    setMaximumWidth(600);
    setFixedHeight(45);
    if (hideText)
        setEchoMode(QLineEdit::Password);
    setStyleSheet(QStringLiteral("QLineEdit { background: %1; border: 2px solid %2; border-radius: 4px;"
                                 " padding: 0 12px; font-size: 15px; }"
                                 "QLineEdit:focus { border-color: %3; }"
                                 "QLineEdit:disabled { border: 1px solid black; }")
                      .arg(colors.fill.name(), colors.enabledBorder.name(), colors.focusedBorder.name()));
    if (onSubmit)
        connect(this, &QLineEdit::returnPressed, this, [this, onSubmit] { onSubmit(text()); });
}

} // namespace widgets
