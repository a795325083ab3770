/*
 * Checks the result text helpers: copyResult returns a zero-terminated copy of the line, an empty
 * result from emptyResult or copyResult("") begins with four zero bytes, and releaseResult accepts
 * each of them, and null.
 */
#include "satlib/api/result_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using namespace Movanelib::Api;

TEST(ResultTextTest, CopiesTheLineWithOneTrailingZero) {
    const std::string line(1000, 'x');
    char* result = copyResult(line);
    EXPECT_EQ(std::strlen(result), 1000u);
    EXPECT_EQ(std::string(result, 1000), line);
    EXPECT_EQ(result[1000], '\0');
    releaseResult(result);
}

TEST(ResultTextTest, EmptyResultIsFourZeroBytes) {
    for (char* result : {emptyResult(), copyResult("")}) {
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(std::memcmp(result, "\0\0\0\0", 4), 0);
        releaseResult(result);
    }
    releaseResult(nullptr);
}

} // namespace
