#pragma once

#include "core/text/json.h"

#include <QString>

#include <optional>

namespace cashier {

// The backend sends the cashier's amounts as decimal texts (and a few as numbers). A value
// that is missing or is not a number counts as 0, so every line of the dialogs shows an amount.
double amountOf(const std::optional<QString>& text);
double amountOf(const Json& value);

// An amount that is to go back to the backend: only one it gave, never a 0 in place of one it
// left out or sent unreadable (nullopt then).
std::optional<double> givenAmount(const std::optional<QString>& text);

} // namespace cashier
