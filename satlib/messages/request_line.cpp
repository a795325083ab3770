/*
 * Writes the wire text of a request from its command code, its session padded to six characters
 * and its fields, each joined by '|' and ended by one line feed.
 */
#include "satlib/messages/request_line.h"

#include "satlib/messages/number_text.h"

namespace Movanelib::Transactions::Messages {

namespace {

constexpr std::size_t kSessionWidth = 6;

// Integers go through decimalText, so the process locale never touches them; texts are appended
// unchanged.
struct FieldWriter {
    std::string& line;
    void operator()(std::int32_t value) const { line += decimalText(value); }
    void operator()(std::string_view text) const { line.append(text); }
};

} // namespace

// Code 4, session 123 and fields {7, "abc"} give "4|000123|7|abc\n".
std::string buildRequestLine(int code, std::int32_t numeroSessao, const std::vector<RequestField>& fields) {
    std::string line = decimalText(code);
    line += '|';
    line += zeroPadded(numeroSessao, kSessionWidth);
    for (const RequestField& field : fields) {
        line += '|';
        std::visit(FieldWriter{line}, field);
    }
    line += '\n';
    return line;
}

} // namespace Movanelib::Transactions::Messages
