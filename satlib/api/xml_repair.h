#pragma once

#include <string>
#include <string_view>

// The repairs made to the sale and cancellation XML before they travel as one field of a
// '|'-separated request line. They work on bytes and know only the exact tags they look for.
namespace Movanelib::Api {

// Each invalid UTF-8 sequence becomes U+FFFD; valid sequences pass unchanged.
void replaceInvalidUtf8(std::string& text);

// Every '|' becomes the character reference "&#x7c;", so the line keeps its fields.
void escapePipes(std::string& text);

// For each exact opening tag "<tag>", removes what stands up to the next "</tag>" (or to the
// end of the text when none follows) when it holds no ASCII letter: a group left with only
// blanks, line ends or digits becomes an empty element. Groups holding child elements stay.
void clearEmptyGroup(std::string& text, std::string_view tag);

// The four repairs in order: UTF-8, pipes, then the groups "dest" and "total".
void repairFiscalXml(std::string& text);

// True when the text holds no ASCII letter; the test ignores the process locale.
bool isLetterFree(std::string_view text);

} // namespace Movanelib::Api
