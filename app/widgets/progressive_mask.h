#pragma once

#include "app/widgets/custom_number_text_input_formatter.h"

#include <QString>

#include <functional>
#include <optional>

class QLineEdit;

namespace widgets {

// Lays the digits a field holds into a fixed pattern as they are typed: "#" in the pattern takes
// one digit (0 to 9); every other character belongs to the mask, which writes it, so the operator
// types digits only. Progressive: a mask character is written only once a digit follows it, so a
// value typed in part never ends in one ("123" stays "123", "1234" becomes "123.4" under the CPF
// pattern), and deleting the last digit after a mask character takes the character with it.
//
// Contract of a masked field (install()):
// - every edit by the operator (typing, pasting, deleting, cutting) is laid into the pattern
//   before the field shows it or emits a signal; characters that are not digits are dropped;
// - an edit that would leave more digits than the pattern takes is refused and the field keeps
//   its text (nothing typed into a full field pushes a digit out);
// - the caret stays after the digit it followed, however many mask characters were written or
//   removed around it;
// - QLineEdit::setText() lays the text into the pattern too; setTextAsIs() shows a text exactly
//   as given (a stored value that does not fit the pattern stays readable) until the operator's
//   next edit, which lays it into the pattern;
// - Enter and the end of editing reach the field's own signals as usual, whatever it holds.
// Reading the digits back is the caller's: strip what is not a digit where it is needed.
class ProgressiveMask final {
public:
    static const ProgressiveMask& cpf();   // "###.###.###-##"
    static const ProgressiveMask& cnpj();  // "##.###.###/####-##"
    static const ProgressiveMask& phone(); // "(##) #####-####"
    static const ProgressiveMask& cep();   // "#####-###"
    static const ProgressiveMask& date();  // "##/##/####"

    explicit ProgressiveMask(QString pattern);

    const QString& pattern() const { return m_pattern; }
    // How many digits the pattern takes.
    int capacity() const { return m_capacity; }

    // The digits of `text`, in order, laid into the pattern; digits beyond the capacity are dropped.
    QString apply(const QString& text) const;

    // A field's text and caret after an edit, laid into the pattern, the caret after the same
    // digit as before; nullopt when the edit holds more digits than the pattern takes.
    std::optional<TextEditingValue> formatEdit(const TextEditingValue& edited) const;

    // Masks `field` with the pattern `choose` returns at each edit, so a form can change the
    // pattern of a field (a CPF or a CNPJ by the person type) without installing it again.
    static void install(QLineEdit* field, std::function<const ProgressiveMask&()> choose);
    // Masks `field` with `mask`, which must outlive it (the named patterns above do).
    static void install(QLineEdit* field, const ProgressiveMask& mask);
    // Shows `text` in a masked field exactly as given.
    static void setTextAsIs(QLineEdit* field, const QString& text);

private:
    QString m_pattern;
    int m_capacity = 0;
};

} // namespace widgets
