// An answer's body as the HTTP exchange takes it, under a small cap: the first byte picks the
// coding the answer declares and the size of the pieces the rest arrives in. Whatever the bytes
// stand for, the body never holds more than a byte past the cap.
#include "core/backend/answer_body.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    constexpr qint64 kCap = 64 * 1024;
    const char* const codings[] = {"gzip", "deflate", "identity"};
    const std::size_t piece = 1 + data[0] / std::size(codings);
    api::AnswerBody body(codings[data[0] % std::size(codings)], kCap);
    for (std::size_t at = 1; at < size; at += piece) {
        const std::size_t length = std::min(piece, size - at);
        body.take(QByteArray(reinterpret_cast<const char*>(data + at), static_cast<int>(length)));
        if (body.bytes().size() > kCap + 1)
            std::abort();
    }
    static_cast<void>(body.damaged());
    return 0;
}
