#pragma once

#include "core/text/exact_decimal.h"

#include <QString>

#include <optional>

namespace cashier {

// No counter opens with, takes in, pays out, closes on or is paid more than this in one amount.
// A value above it is a slip, such as a product's barcode scanned into the field (its digits and
// Enter read as R$ 78.910.001.001,03), and is refused in the field.
inline constexpr Money kCounterAmountCeiling = Money::fromUnits(1'000'000'00);

// What an amount field of the counter holds, as the money formatter leaves it (digits, a decimal
// comma before the last two).
struct CounterAmount {
    std::optional<double> value; // nothing while the field is empty, or when it is refused
    QString refusal;             // why the field's amount is refused; empty when it is not

    static CounterAmount read(const QString& fieldText);
};

} // namespace cashier
