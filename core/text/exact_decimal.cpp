#include "core/text/exact_decimal.h"

#include "core/text/decimal_text.h"

#include <charconv>
#include <cstdlib>

namespace {

constexpr std::int64_t powerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// "-4.04" read as -404; nothing when the digits do not fit.
std::optional<std::int64_t> unitsOf(std::string fixedText) {
    std::erase(fixedText, '.');
    std::int64_t units = 0;
    const auto [end, error] = std::from_chars(fixedText.data(), fixedText.data() + fixedText.size(), units);
    if (error != std::errc() || end != fixedText.data() + fixedText.size())
        return std::nullopt;
    return units;
}

} // namespace

template <int Places> FixedDecimal<Places> FixedDecimal<Places>::of(double value) {
    return FixedDecimal(unitsOf(roundedDecimalText(value, Places)).value_or(0));
}

template <int Places> std::optional<FixedDecimal<Places>> FixedDecimal<Places>::parse(const QString& text) {
    const std::optional<double> value = parseDecimal(text);
    return value ? std::optional(of(*value)) : std::nullopt;
}

template <int Places> double FixedDecimal<Places>::toDouble() const {
    // Both are exact doubles and the division is correctly rounded.
    return static_cast<double>(m_units) / static_cast<double>(powerOfTen(Places));
}

template <int Places> std::string FixedDecimal<Places>::text() const {
    const std::int64_t unit = powerOfTen(Places);
    std::string fraction = std::to_string(std::llabs(m_units % unit));
    fraction.insert(0, static_cast<std::size_t>(Places) - fraction.size(), '0');
    return (m_units < 0 ? "-" : "") + std::to_string(std::llabs(m_units / unit)) + '.' + fraction;
}

template class FixedDecimal<2>;
template class FixedDecimal<3>;
template class FixedDecimal<4>;

Money itemAmount(Quantity quantity, UnitPrice price) {
    // Ten-thousandths × thousandths: units of 10^-7, of which a cent holds 10^5.
    constexpr std::int64_t perCent = powerOfTen(4 + 3 - 2);
    const std::int64_t product = quantity.units() * price.units();
    const std::int64_t cents = (std::llabs(product) + perCent / 2) / perCent;
    return Money::fromUnits(product < 0 ? -cents : cents);
}
