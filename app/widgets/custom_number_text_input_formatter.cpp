/*
 * Strips every character but the digits from the edited text and inserts a comma before the last
 * two or three digits. install applies this on each edit by the operator and moves the caret to
 * the end.
 */
#include "app/widgets/custom_number_text_input_formatter.h"

#include <QLineEdit>

namespace widgets {

TextEditingValue CustomNumberTextInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                                  const TextEditingValue& newValue) const {
    QString digits;
    for (const QChar c : newValue.text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digits.append(c);
    // Money examples: "12345" becomes "123,45", "12" becomes ",12", and "1" is left without a
    // comma.
    if (digits.size() >= m_decimals)
        digits.insert(digits.size() - m_decimals, QLatin1Char(','));
    return TextEditingValue{digits, static_cast<int>(digits.size())};
}

void CustomNumberTextInputFormatter::install(QLineEdit* field, Variant variant) {
    const CustomNumberTextInputFormatter formatter(variant);
    QObject::connect(field, &QLineEdit::textEdited, field, [field, formatter](const QString& text) {
        const TextEditingValue formatted = formatter.formatEditUpdate({}, {text, field->cursorPosition()});
        // setText does not emit textEdited, so rewriting the field does not call this handler
        // again.
        if (formatted.text != text)
            field->setText(formatted.text);
        field->setCursorPosition(formatted.caret);
    });
}

} // namespace widgets
