#pragma once

#include "core/text/exact_decimal.h"

#include <QString>

#include <optional>

// The price of a product or a service (their `amount`), from the decimal text the backend sends,
// to the cent: rounded once, on the text's own digits ("32.904999999999999" is 32.90). The cart
// multiplies this price, the sale posts it and the fiscal device multiplies what was posted, so
// all three come to the amount the operator collects. Nothing when there is no price or its text
// is not a decimal number.
std::optional<Money> cataloguePrice(const std::optional<QString>& amount);
