#include "satlib/api/xml_repair.h"

#include <utf8.h>

#include <iterator>

namespace Movanelib::Api {

namespace {

constexpr std::string_view kPipeReference = "&#x7c;";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

} // namespace

void replaceInvalidUtf8(std::string& text) {
    const auto firstInvalid = utf8::find_invalid(text.begin(), text.end());
    if (firstInvalid == text.end())
        return;
    std::string repaired;
    repaired.reserve(text.size());
    utf8::replace_invalid(text.begin(), text.end(), std::back_inserter(repaired));
    text = std::move(repaired);
}

void escapePipes(std::string& text) {
    if (text.find('|') == std::string::npos)
        return;
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        if (c == '|')
            escaped += kPipeReference;
        else
            escaped += c;
    }
    text = std::move(escaped);
}

// One pass: every opening tag is judged on the text as given, which is what judging it after
// the earlier removals amounts to. A removed content is letter-free, so it holds neither tag:
// it ends at the first closing tag after its opening tag and never contains another opening
// tag. The closing tag that ends a group is therefore searched for once, when the scan passes
// beyond the one found before, and the letter test stops at the next letter, at the latest
// in the next opening tag.
void clearEmptyGroup(std::string& text, std::string_view tag) {
    const std::string opening = "<" + std::string(tag) + ">";
    const std::string closing = "</" + std::string(tag) + ">";
    std::string kept;
    std::size_t copied = 0;
    std::size_t close = text.find(closing);
    for (std::size_t pos = text.find(opening); pos != std::string::npos; pos = text.find(opening, pos + 1)) {
        if (close != std::string::npos && close < pos)
            close = text.find(closing, pos);
        const std::size_t contentStart = pos + opening.size();
        const std::size_t end = close == std::string::npos ? text.size() : close;
        if (end > contentStart &&
            isLetterFree(std::string_view(text).substr(contentStart, end - contentStart))) {
            kept.append(text, copied, contentStart - copied);
            copied = end;
        }
    }
    if (copied == 0)
        return;
    kept.append(text, copied, std::string::npos);
    text = std::move(kept);
}

void repairFiscalXml(std::string& text) {
    replaceInvalidUtf8(text);
    escapePipes(text);
    clearEmptyGroup(text, "dest");
    clearEmptyGroup(text, "total");
}

bool isLetterFree(std::string_view text) {
    for (const char c : text)
        if (isAsciiLetter(c))
            return false;
    return true;
}

} // namespace Movanelib::Api
