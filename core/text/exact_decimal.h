#pragma once

#include <QString>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// The amounts of a sale, held exactly as whole numbers of their last decimal place and added up
// as such, never as sums of doubles: 0.150 kg × 26.90 is 4.035, which is 4.04 to the cent, where
// binary fractions give 4.0349999… and 4.03. A double that reaches here (a price or a quantity
// read from its text) is taken at its shortest decimal text, which is the text it was read from:
// 26.9 is 26.90, never 26.8999….
template <int Places> class FixedDecimal {
public:
    constexpr FixedDecimal() = default;
    static constexpr FixedDecimal fromUnits(std::int64_t units) { return FixedDecimal(units); }
    // `value` to `Places` decimals, half away from zero on its decimal value (2.675 is 2.68 to
    // the cent). NaN, the infinities and values beyond ±9×10^18 units count as 0.
    static FixedDecimal of(double value);
    // A decimal text with "." ("12.5", "0.10", "-3"), rounded as `of`; nothing for any other text
    // (the empty text, a decimal comma, blanks).
    static std::optional<FixedDecimal> parse(const QString& text);

    constexpr std::int64_t units() const { return m_units; }
    // The double nearest to the amount, whose shortest text is the amount itself: a JSON number
    // or a screen text made from it reads as the amount.
    double toDouble() const;
    // With exactly `Places` decimals and "." ("12.50", "-0.05").
    std::string text() const;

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

// The amount of a sale item: quantity × unit price, to the cent, half away from zero. A SAT
// device totals each CF-e item by this rule, so every screen and every posted amount uses it.
Money itemAmount(Quantity quantity, UnitPrice price);

extern template class FixedDecimal<2>;
extern template class FixedDecimal<3>;
extern template class FixedDecimal<4>;
