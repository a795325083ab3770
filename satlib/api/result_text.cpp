#include "satlib/api/result_text.h"

#include <cstring>
#include <new>

namespace Movanelib::Api {

namespace {

constexpr std::size_t kEmptyResultSize = 4;

// What the caller gets when not even an empty result can be allocated.
char gOutOfMemoryResult[kEmptyResultSize] = {};

} // namespace

char* emptyResult() noexcept {
    char* result = new (std::nothrow) char[kEmptyResultSize]();
    return result ? result : gOutOfMemoryResult;
}

char* copyResult(std::string_view text) noexcept {
    if (text.empty())
        return emptyResult();
    char* result = new (std::nothrow) char[text.size() + 1]();
    if (!result)
        return emptyResult();
    std::memcpy(result, text.data(), text.size());
    return result;
}

void releaseResult(char* result) noexcept {
    if (result != gOutOfMemoryResult)
        delete[] result;
}

} // namespace Movanelib::Api
