/*
 * Turns an optional price text into Money; absence passes through unchanged.
 */
#include "core/records/catalogue_price.h"

std::optional<Money> cataloguePrice(const std::optional<QString>& amount) {
    return amount ? Money::parse(*amount) : std::nullopt;
}
