#pragma once

#include "core/text/exact_decimal.h"

#include <ostream>

// Readable failure messages for exact amounts in GoogleTest assertions: "12.50".
template <int Places> void PrintTo(const FixedDecimal<Places>& value, std::ostream* out) {
    *out << value.text();
}
