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

// The styles of both receipt layouts.
namespace receipt_styles {
constexpr ReceiptStyle kNormalLeft{};
constexpr ReceiptStyle kBoldLeft{true, ReceiptStyle::Align::Left, 1};
constexpr ReceiptStyle kNormalCentre{false, ReceiptStyle::Align::Center, 1};
constexpr ReceiptStyle kBoldCentre{true, ReceiptStyle::Align::Center, 1};
constexpr ReceiptStyle kNormalRight{false, ReceiptStyle::Align::Right, 1};
constexpr ReceiptStyle kBoldRight{true, ReceiptStyle::Align::Right, 1};
constexpr ReceiptStyle kBoldCentreDouble{true, ReceiptStyle::Align::Center, 2};
} // namespace receipt_styles
