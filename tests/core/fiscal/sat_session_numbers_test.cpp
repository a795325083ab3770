#include "core/fiscal/sat_session_numbers.h"

#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <vector>

namespace {

// A source that gives each number twice in a row and comes back to it soon after, as a small
// random range would.
SatSessionNumbers::Source repeatingSource() {
    return [call = 0]() mutable {
        ++call;
        return 10000 + (call / 2) % 120;
    };
}

// The numbers drawn from `numbers` are none of the last ones drawn, this draw's included.
void expectNoRecentRepeated(SatSessionNumbers& numbers, int draws) {
    std::deque<int> recent;
    for (int draw = 0; draw < draws; ++draw) {
        const int number = numbers.next();
        SCOPED_TRACE(testing::Message() << "draw " << draw << ": " << number);
        EXPECT_EQ(std::count(recent.begin(), recent.end(), number), 0);
        recent.push_back(number);
        if (recent.size() > SatSessionNumbers::kRemembered)
            recent.pop_front();
    }
}

class SatSessionNumbersTest : public ::testing::Test {
protected:
    void SetUp() override { qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(m_data.string())); }
    void TearDown() override { qunsetenv("QUORVEL_APPDATA_DIR"); }

    static inline const QString kFile = QStringLiteral("sessions.txt");
    testsupport::TempFolder m_folder;
    std::filesystem::path m_data = m_folder.path() / "data";
};

TEST_F(SatSessionNumbersTest, ANumberIsNoneOfTheRecentOnes) {
    SatSessionNumbers numbers(repeatingSource());
    expectNoRecentRepeated(numbers, 600);
}

TEST_F(SatSessionNumbersTest, ANumberTheCallerNamesIsNeverDrawn) {
    SatSessionNumbers numbers([call = 0]() mutable { return ++call % 3 == 0 ? 10002 : 10001; });
    EXPECT_EQ(numbers.next({10001}), 10002);
    EXPECT_EQ(numbers.next({10002}), 10001);
}

// The generator of a new run may give the numbers of the last run again, which the device may
// still answer with the replies it kept for them.
TEST_F(SatSessionNumbersTest, TheNumbersOfTheLastRunAreNotDrawnAfterARestart) {
    std::vector<int> lastRun;
    {
        SatSessionNumbers numbers(repeatingSource(), kFile);
        for (int draw = 0; draw < 50; ++draw)
            lastRun.push_back(numbers.next());
    }
    SatSessionNumbers restarted(repeatingSource(), kFile);
    for (int draw = 0; draw < 50; ++draw) {
        const int number = restarted.next();
        EXPECT_EQ(std::count(lastRun.begin(), lastRun.end(), number), 0) << number;
    }
}

// The file is a help, not a condition: one that cannot be read or written stops no sale, and the
// numbers of the run are still avoided.
TEST_F(SatSessionNumbersTest, AFileThatCannotBeReadStopsNoDraw) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> spoil;
    };
    const Case cases[] = {
        {"not numbers", [](const auto& file) { testsupport::writeFile(file, "\x01\x02 ruído\n-\n"); }},
        {"a folder in its place", [](const auto& file) { std::filesystem::create_directories(file / "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        std::filesystem::create_directories(m_data);
        c.spoil(m_data / name.toStdString());
        SatSessionNumbers numbers(repeatingSource(), name);
        expectNoRecentRepeated(numbers, 150);
    }
}

TEST_F(SatSessionNumbersTest, TheProcessNumbersHaveFiveDigits) {
    for (int i = 0; i < 2000; ++i) {
        const int number = SatSessionNumbers::shared().next();
        ASSERT_GE(number, 10000);
        ASSERT_LE(number, 99999);
    }
}

} // namespace
