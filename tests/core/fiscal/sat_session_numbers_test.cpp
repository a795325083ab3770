#include "core/fiscal/sat_session_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

namespace {

// A source that gives each number twice in a row and comes back to it soon after, as a small
// random range would.
SatSessionNumbers::Source repeatingSource() {
    return [call = 0]() mutable {
        ++call;
        return 10000 + (call / 2) % 120;
    };
}

TEST(SatSessionNumbersTest, ANumberIsNoneOfTheRecentOnes) {
    SatSessionNumbers numbers(repeatingSource());
    std::deque<int> recent;
    for (int draw = 0; draw < 600; ++draw) {
        const int number = numbers.next();
        SCOPED_TRACE(testing::Message() << "draw " << draw << ": " << number);
        EXPECT_EQ(std::count(recent.begin(), recent.end(), number), 0);
        recent.push_back(number);
        if (recent.size() > SatSessionNumbers::kRemembered)
            recent.pop_front();
    }
}

TEST(SatSessionNumbersTest, ANumberTheCallerNamesIsNeverDrawn) {
    SatSessionNumbers numbers([call = 0]() mutable { return ++call % 3 == 0 ? 10002 : 10001; });
    EXPECT_EQ(numbers.next({10001}), 10002);
    EXPECT_EQ(numbers.next({10002}), 10001);
}

TEST(SatSessionNumbersTest, TheProcessNumbersHaveFiveDigits) {
    for (int i = 0; i < 2000; ++i) {
        const int number = SatSessionNumbers::shared().next();
        ASSERT_GE(number, 10000);
        ASSERT_LE(number, 99999);
    }
}

} // namespace
