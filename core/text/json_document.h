#pragma once

#include "core/text/json.h"

#include <optional>
#include <string>

// Every JSON text that comes from outside the application (the backend's answers, the
// postal-code service's) is read here. Copying, comparing and printing a value recurse once per
// level of nesting, so a document nested far deeper than any real answer would overflow the
// stack of whatever touches it: such a document is refused while it is read, before any value
// of it exists.
constexpr int kMaxJsonDepth = 128;

// The document in `text`; nullopt when it is not JSON or when its arrays and objects nest more
// than kMaxJsonDepth levels deep.
std::optional<Json> parseJsonDocument(const std::string& text);
