#pragma once

#include <string_view>

// The texts the exports hand to their callers: allocated with array new, NUL-terminated, never
// null, released by releaseResult (behind DesalocarString).
namespace Movanelib::Api {

// A 4-byte block of zeros. Never throws: when even that cannot be allocated it answers a
// static block that releaseResult recognises and leaves alone.
char* emptyResult() noexcept;

// The text's bytes followed by one zero byte; an empty text gives emptyResult. Never throws,
// answering emptyResult when the memory runs out.
char* copyResult(std::string_view text) noexcept;

// Releases a result; null is ignored.
void releaseResult(char* result) noexcept;

} // namespace Movanelib::Api
