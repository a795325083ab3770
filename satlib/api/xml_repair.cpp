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
    for (std::size_t pos = text.find('|'); pos != std::string::npos;
         pos = text.find('|', pos + kPipeReference.size()))
        text.replace(pos, 1, kPipeReference);
}

void clearEmptyGroup(std::string& text, std::string_view tag) {
    const std::string opening = "<" + std::string(tag) + ">";
    const std::string closing = "</" + std::string(tag) + ">";
    for (std::size_t pos = text.find(opening); pos != std::string::npos; pos = text.find(opening, pos + 1)) {
        const std::size_t contentStart = pos + opening.size();
        std::size_t end = text.find(closing, pos);
        if (end == std::string::npos)
            end = text.size();
        if (end > contentStart &&
            isLetterFree(std::string_view(text).substr(contentStart, end - contentStart)))
            text.erase(contentStart, end - contentStart);
    }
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
