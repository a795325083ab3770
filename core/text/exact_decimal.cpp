/*
 * Holds decimal amounts as 64-bit counts of their last decimal place. Doubles and texts are
 * rounded once, by roundedDecimalText, and unitsOf turns that fixed text into units. plus, minus
 * and itemAmount then work only on the integers, and the compiler's overflow checks give nothing
 * where a result would not fit. itemAmount multiplies ten-thousandths by thousandths and rounds
 * the product once to cents.
 */
#include "core/text/exact_decimal.h"

#include "core/text/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {

// Only exponents 2 to 5 are used here, so every result fits well inside 64 bits.
constexpr std::int64_t powerOfTen(int exponent) {
    std::int64_t value = 1;
    for (int i = 0; i < exponent; ++i)
        value *= 10;
    return value;
}

// "-4.04" read as -404; nothing when the digits do not fit.
std::optional<std::int64_t> unitsOf(std::string fixedText) {
    // The point is dropped, not located, so the count is in units of the text's last decimal
    // place. from_chars fails on an empty text, a '+' or a value beyond int64, and the end check
    // refuses any character it stopped at.
    std::erase(fixedText, '.');
    std::int64_t units = 0;
    const auto [end, error] = std::from_chars(fixedText.data(), fixedText.data() + fixedText.size(), units);
    if (error != std::errc() || end != fixedText.data() + fixedText.size())
        return std::nullopt;
    return units;
}

} // namespace

template <int Places> std::optional<FixedDecimal<Places>> FixedDecimal<Places>::tryOf(double value) {
    // NaN and the infinities are refused before any text is made of them.
    if (!std::isfinite(value))
        return std::nullopt;
    const std::optional<std::int64_t> units = unitsOf(roundedDecimalText(value, Places));
    return units ? std::optional(FixedDecimal(*units)) : std::nullopt;
}

template <int Places> std::optional<FixedDecimal<Places>> FixedDecimal<Places>::parse(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    const std::optional<std::string> rounded =
        roundedDecimalText(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), Places);
    const std::optional<std::int64_t> units = rounded ? unitsOf(*rounded) : std::nullopt;
    return units ? std::optional(FixedDecimal(*units)) : std::nullopt;
}

template <int Places>
std::optional<FixedDecimal<Places>> FixedDecimal<Places>::plus(FixedDecimal other) const {
    std::int64_t sum = 0;
    // The builtin stores the wrapped sum and returns true on overflow; that wrapped value is then
    // discarded.
    return __builtin_add_overflow(m_units, other.m_units, &sum) ? std::nullopt
                                                                : std::optional(FixedDecimal(sum));
}

template <int Places>
std::optional<FixedDecimal<Places>> FixedDecimal<Places>::minus(FixedDecimal other) const {
    std::int64_t difference = 0;
    return __builtin_sub_overflow(m_units, other.m_units, &difference)
               ? std::nullopt
               : std::optional(FixedDecimal(difference));
}

template <int Places> double FixedDecimal<Places>::toDouble() const {
    // Both are exact doubles and the division is correctly rounded.
    return static_cast<double>(m_units) / static_cast<double>(powerOfTen(Places));
}

template <int Places> std::string FixedDecimal<Places>::text() const {
    const std::int64_t unit = powerOfTen(Places);
    // The remainder keeps the sign of m_units, so the sign is written once, from m_units: -5 cents
    // gives remainder -5, fraction "05", whole part 0 and text "-0.05".
    std::string fraction = std::to_string(std::llabs(m_units % unit));
    // The remainder's magnitude is below 10^Places, so it never has more than Places digits and
    // the padding count is never negative.
    fraction.insert(0, static_cast<std::size_t>(Places) - fraction.size(), '0');
    return (m_units < 0 ? "-" : "") + std::to_string(std::llabs(m_units / unit)) + '.' + fraction;
}

// Only these three scales are instantiated, matching the header's extern declarations; any other
// Places would fail to link.
template class FixedDecimal<2>;
template class FixedDecimal<3>;
template class FixedDecimal<4>;

std::optional<Money> itemAmount(Quantity quantity, UnitPrice price) {
    // Ten-thousandths × thousandths: units of 10^-7, of which a cent holds 10^5.
    constexpr std::int64_t perCent = powerOfTen(4 + 3 - 2);
    std::int64_t product = 0;
    if (__builtin_mul_overflow(quantity.units(), price.units(), &product))
        return std::nullopt;
    // Halves rounded away from zero, on the magnitude in unsigned: the lowest product has none
    // in signed.
    const std::uint64_t magnitude =
        product < 0 ? 0 - static_cast<std::uint64_t>(product) : static_cast<std::uint64_t>(product);
    // Example: 0.150 kg is 1500 units and 26.90 is 26900, so the product is 40350000. Adding half
    // a cent (50000) and dividing by 100000 gives 404 cents.
    const auto cents = static_cast<std::int64_t>((magnitude + perCent / 2) / perCent);
    return Money::fromUnits(product < 0 ? -cents : cents);
}

std::optional<Money> itemAmount(double quantity, double price) {
    const std::optional<Quantity> exactQuantity = Quantity::tryOf(quantity);
    const std::optional<UnitPrice> exactPrice = UnitPrice::tryOf(price);
    return exactQuantity && exactPrice ? itemAmount(*exactQuantity, *exactPrice) : std::nullopt;
}
