#pragma once

#include "tools/fakeprinter/escpos_decoder.h"

#include <gtest/gtest.h>

#include <string_view>

namespace testsupport {

// Decodes ESC/POS bytes and fails the test when some of them are no command the decoder
// knows: a stray or malformed command must not hide behind assertions on the text.
inline escpos::Document decodeKnown(std::string_view bytes) {
    escpos::Document document = escpos::decode(bytes);
    std::string unknown;
    for (const std::string& hex : document.unknown)
        unknown += hex + ' ';
    EXPECT_TRUE(document.unknown.empty()) << "bytes the decoder does not know: " << unknown;
    return document;
}

} // namespace testsupport
