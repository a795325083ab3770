#include "core/text/json_document.h"

namespace {

// Thrown from inside the parser to end it at the first array or object too many.
struct TooDeep {};

} // namespace

std::optional<Json> parseJsonDocument(const std::string& text) {
    // The parser itself keeps its nesting on the heap; `depth` counts the arrays and objects
    // around the one that starts.
    const Json::parser_callback_t bounded = [](int depth, Json::parse_event_t event, Json&) {
        const bool starts =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (starts && depth >= kMaxJsonDepth)
            throw TooDeep{};
        return true;
    };
    try {
        Json parsed = Json::parse(text, bounded, false);
        if (parsed.is_discarded())
            return std::nullopt;
        return parsed;
    } catch (const TooDeep&) {
        return std::nullopt;
    }
}
