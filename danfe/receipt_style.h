#pragma once

#include <QString>

// How a receipt text is printed: bold or not, its justification and its width multiplier
// (1 or 2). Character height is always normal.
struct ReceiptStyle {
    enum class Align { Left, Center, Right };

    bool bold = false;
    Align align = Align::Left;
    int width = 1;

    bool operator==(const ReceiptStyle&) const = default;
};

// One cell of a receipt row: a text over `width` twelfths of the line (1 to 12).
struct ReceiptColumn {
    QString text;
    int width = 12;
    ReceiptStyle style;
};
