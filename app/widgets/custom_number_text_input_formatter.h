#pragma once

#include <QString>

class QLineEdit;

namespace widgets {

// Text and caret of a field, before or after an edit.
struct TextEditingValue {
    QString text;
    int caret = 0;
    bool operator==(const TextEditingValue&) const = default;
};

// Turns whatever is typed or pasted into digits with a decimal comma before the last two
// (money) or three (weight) digits; no thousands separator, leading zeros kept, caret at the end.
class CustomNumberTextInputFormatter final {
public:
    enum class Variant { Money, Weight };

    explicit CustomNumberTextInputFormatter(Variant variant)
        : m_decimals(variant == Variant::Money ? 2 : 3) {}

    // The text before the edit is not used: only what the field holds after it counts.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                      const TextEditingValue& newValue) const;

    // Reformats `field` on every edit by the operator.
    static void install(QLineEdit* field, Variant variant);

private:
    int m_decimals;
};

} // namespace widgets
