/*
 * Reads the backend's cashier amounts into doubles, with 0 for a missing or unreadable one; only
 * givenAmount keeps such a gap as nullopt.
 */
#include "app/views/cashier/cashier_amounts.h"

#include "core/text/decimal_text.h"

namespace cashier {

double amountOf(const std::optional<QString>& text) {
    return text ? parseDecimal(*text).value_or(0) : 0;
}

std::optional<double> givenAmount(const std::optional<QString>& text) {
    return text ? parseDecimal(*text) : std::nullopt;
}

// A JSON null, object or array counts as 0 as well.
double amountOf(const Json& value) {
    if (value.is_number())
        return value.get<double>();
    if (value.is_string())
        return parseDecimal(value.get<std::string>()).value_or(0);
    return 0;
}

} // namespace cashier
