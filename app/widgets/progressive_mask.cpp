/*
 * Formats digit input into fixed patterns: apply() lays the digits into the pattern, formatEdit()
 * adds the capacity check and caret placement, and MaskValidator runs formatEdit on each edit of a
 * QLineEdit, rewriting its text and caret or refusing the edit. The named patterns are
 * function-local statics that live for the program, which is what lets install() keep a reference
 * to them.
 */
#include "app/widgets/progressive_mask.h"

#include <QLineEdit>
#include <QValidator>

namespace widgets {
namespace {

constexpr QChar kDigitSlot = QLatin1Char('#');

bool isDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A validator may rewrite what the operator typed before the field takes it, which keeps the
// field's text and its signals in step; a plain textEdited handler would see textChanged emitted
// again with the raw text after its own rewrite.
class MaskValidator final : public QValidator {
public:
    MaskValidator(std::function<const ProgressiveMask&()> choose, QObject* parent)
        : QValidator(parent), m_choose(std::move(choose)) {}

    State validate(QString& input, int& pos) const override {
        // choose is called on every validation, so switching the mask it returns takes effect at
        // the next keystroke.
        const std::optional<TextEditingValue> formatted = m_choose().formatEdit({input, pos});
        if (!formatted)
            return Invalid;
        input = formatted->text;
        pos = formatted->caret;
        return Acceptable;
    }

private:
    std::function<const ProgressiveMask&()> m_choose;
};

} // namespace

const ProgressiveMask& ProgressiveMask::cpf() {
    static const ProgressiveMask mask(QStringLiteral("###.###.###-##"));
    return mask;
}

const ProgressiveMask& ProgressiveMask::cnpj() {
    static const ProgressiveMask mask(QStringLiteral("##.###.###/####-##"));
    return mask;
}

const ProgressiveMask& ProgressiveMask::phone() {
    static const ProgressiveMask mask(QStringLiteral("(##) #####-####"));
    return mask;
}

const ProgressiveMask& ProgressiveMask::cep() {
    static const ProgressiveMask mask(QStringLiteral("#####-###"));
    return mask;
}

const ProgressiveMask& ProgressiveMask::date() {
    static const ProgressiveMask mask(QStringLiteral("##/##/####"));
    return mask;
}

ProgressiveMask::ProgressiveMask(QString pattern)
    : m_pattern(std::move(pattern)), m_capacity(static_cast<int>(m_pattern.count(kDigitSlot))) {}

QString ProgressiveMask::apply(const QString& text) const {
    QString digits;
    for (const QChar c : text)
        if (isDigit(c))
            digits.append(c);
    QString laid;
    laid.reserve(m_pattern.size());
    int next = 0;
    for (const QChar slot : m_pattern) {
        // Stopping once the digits run out is what makes the mask progressive: digits "1234" under
        // "###.###.###-##" write 1, 2, 3, the ".", then 4, and stop before the second ".".
        if (next == digits.size())
            break;
        laid.append(slot == kDigitSlot ? digits[next++] : slot);
    }
    return laid;
}

std::optional<TextEditingValue> ProgressiveMask::formatEdit(const TextEditingValue& edited) const {
    int digits = 0;
    int digitsBeforeCaret = 0;
    for (int i = 0; i < edited.text.size(); ++i) {
        if (!isDigit(edited.text[i]))
            continue;
        ++digits;
        if (i < edited.caret)
            ++digitsBeforeCaret;
    }
    if (digits > m_capacity)
        return std::nullopt;
    // Deleting the "4" of "123.4" leaves "123."; apply() drops the trailing "." because no digit
    // follows it.
    TextEditingValue formatted{apply(edited.text), 0};
    // Walks the formatted text until it has passed as many digits as preceded the caret: typing 4
    // at the end of "123" gives caret 4, which lands after the "4" of "123.4", at position 5.
    for (int seen = 0; seen < digitsBeforeCaret; ++formatted.caret)
        if (isDigit(formatted.text[formatted.caret]))
            ++seen;
    return formatted;
}

void ProgressiveMask::install(QLineEdit* field, std::function<const ProgressiveMask&()> choose) {
    // The validator is parented to the field and deleted with it.
    field->setValidator(new MaskValidator(std::move(choose), field));
}

void ProgressiveMask::install(QLineEdit* field, const ProgressiveMask& mask) {
    // The lambda captures mask by reference, hence the rule that it outlive the field.
    install(field, [&mask]() -> const ProgressiveMask& { return mask; });
}

void ProgressiveMask::setTextAsIs(QLineEdit* field, const QString& text) {
    const QValidator* validator = field->validator();
    // With no validator, setText shows the text unformatted; the same validator is put back for
    // later edits.
    field->setValidator(nullptr);
    field->setText(text);
    field->setValidator(validator);
}

} // namespace widgets
