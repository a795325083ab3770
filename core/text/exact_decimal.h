#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// The amounts of a sale, held exactly as whole numbers of their last decimal place and added up
// as such, never as sums of doubles: 0.150 kg × 26.90 is 4.035, which is 4.04 to the cent, where
// binary fractions give 4.0349999… and 4.03. A double that reaches here is taken at its shortest
// decimal text, which is the text it was read from: 26.9 is 26.90, never 26.8999…. A text of more
// digits than a double keeps is read with parse, from the text itself.
//
// The units are 64-bit: an amount, a sum or a product beyond them does not fit, and cannot be
// read. The checked operations (tryOf, parse, plus, minus, itemAmount, CheckedSum) give nothing
// then; the operators wrap, and serve only amounts whose sums were checked.
template <int Places> class FixedDecimal {
public:
    constexpr FixedDecimal() = default;
    static constexpr FixedDecimal fromUnits(std::int64_t units) { return FixedDecimal(units); }
    // `value` to `Places` decimals, half away from zero on its decimal value (2.675 is 2.68 to
    // the cent); nothing for NaN, the infinities and values beyond the 64-bit units.
    static std::optional<FixedDecimal> tryOf(double value);
    // tryOf for a value known to fit; one that does not counts as 0.
    static FixedDecimal of(double value) { return tryOf(value).value_or(FixedDecimal()); }
    // A decimal text with "." ("12.5", "0.10", "-3"), rounded half away from zero once, on the
    // text's own digits and never through a double: "32.904999999999999" is 32.90 to the cent,
    // where its nearest double, taken at its shortest text 32.905, would be 32.91. Nothing for any
    // other text (the empty text, a decimal comma, blanks) and for a value that does not fit.
    static std::optional<FixedDecimal> parse(const QString& text);

    constexpr std::int64_t units() const { return m_units; }
    // The double nearest to the amount, whose shortest text is the amount itself: a JSON number
    // or a screen text made from it reads as the amount.
    double toDouble() const;
    // With exactly `Places` decimals and "." ("12.50", "-0.05").
    std::string text() const;

    // The sum and the difference, or nothing when they do not fit.
    std::optional<FixedDecimal> plus(FixedDecimal other) const;
    std::optional<FixedDecimal> minus(FixedDecimal other) const;

    constexpr FixedDecimal operator-() const { return FixedDecimal(-m_units); }
    constexpr FixedDecimal& operator+=(FixedDecimal other) {
        m_units += other.m_units;
        return *this;
    }
    constexpr FixedDecimal& operator-=(FixedDecimal other) {
        m_units -= other.m_units;
        return *this;
    }
    friend constexpr FixedDecimal operator+(FixedDecimal a, FixedDecimal b) { return a += b; }
    friend constexpr FixedDecimal operator-(FixedDecimal a, FixedDecimal b) { return a -= b; }
    friend constexpr auto operator<=>(FixedDecimal, FixedDecimal) = default;

private:
    constexpr explicit FixedDecimal(std::int64_t units) : m_units(units) {}

    std::int64_t m_units = 0;
};

using Money = FixedDecimal<2>;     // reais, in cents
using UnitPrice = FixedDecimal<3>; // a unit price carries at most three decimals
using Quantity = FixedDecimal<4>;  // units, or kilograms, at the four decimals a CF-e writes

// Amounts added up one by one. An amount that is missing (one that could not be read) or a sum
// that does not fit leaves the sum unreadable for good.
template <int Places> class CheckedSum {
public:
    CheckedSum& operator+=(std::optional<FixedDecimal<Places>> amount) {
        m_sum = m_sum && amount ? m_sum->plus(*amount) : std::nullopt;
        return *this;
    }
    std::optional<FixedDecimal<Places>> value() const { return m_sum; }

private:
    std::optional<FixedDecimal<Places>> m_sum = FixedDecimal<Places>();
};

// The amount of a sale item: quantity × unit price, to the cent, half away from zero. A SAT
// device totals each CF-e item by this rule, so every screen and every posted amount uses it.
// Nothing when the product does not fit in the 64-bit units of the rule (ten-millionths of a
// real, so beyond some R$ 922 billion).
std::optional<Money> itemAmount(Quantity quantity, UnitPrice price);
// The same of a quantity and a unit price taken at their decimal values; nothing when either
// does not fit.
std::optional<Money> itemAmount(double quantity, double price);

extern template class FixedDecimal<2>;
extern template class FixedDecimal<3>;
extern template class FixedDecimal<4>;
