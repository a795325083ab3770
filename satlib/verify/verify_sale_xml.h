#pragma once

#include <string>
#include <string_view>

namespace Movanelib::Verify {

// The outcome of checking a sale XML: whether it passed and, when it failed, why (empty when
// the text does not parse or the failing rule has no text; at most 180 bytes, cut on a UTF-8
// character boundary and ended with "...").
struct SaleXmlCheck {
    bool passed = false;
    std::string message;
};

// Checks a CF-e sale XML (UTF-8) against the built-in schema. Reads nothing but its argument
// and the constant schema, so it may run on any thread. Throws only std::bad_alloc.
SaleXmlCheck verifySaleXml(std::string_view dadosVenda);

} // namespace Movanelib::Verify
