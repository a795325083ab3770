#include "core/fiscal/sat_session_numbers.h"

#include "core/fiscal/kept_sat_session.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <deque>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A source that gives each number twice in a row and comes back to it soon after, as a small
// random range would.
SatSessionNumbers::Source repeatingSource() {
    return [call = 0]() mutable {
        ++call;
        return 10000 + (call / 2) % 120;
    };
}

// A source that offers `numbers` in turn, over and over.
SatSessionNumbers::Source offering(std::vector<int> numbers) {
    return [numbers = std::move(numbers), call = std::size_t{0}]() mutable {
        return numbers[call++ % numbers.size()];
    };
}

bool isSessionNumber(int number) {
    return number >= 10000 && number <= 99999;
}

// Draws `draws` numbers: each is a session number, none of the last ones drawn (this draw's
// included) nor `avoided`.
void expectFreshNumbers(SatSessionNumbers& numbers, int draws, int avoided = 0) {
    std::deque<int> recent;
    for (int draw = 0; draw < draws; ++draw) {
        const int number = numbers.next({avoided});
        SCOPED_TRACE(testing::Message() << "draw " << draw << ": " << number);
        EXPECT_TRUE(isSessionNumber(number));
        EXPECT_NE(number, avoided);
        EXPECT_EQ(std::count(recent.begin(), recent.end(), number), 0);
        recent.push_back(number);
        if (recent.size() > SatSessionNumbers::kRemembered)
            recent.pop_front();
    }
}

// The numbers a file holds, one a line; fails the test at a line that is not one.
std::vector<int> numbersIn(const fs::path& file) {
    std::istringstream lines(testsupport::readFile(file));
    std::vector<int> numbers;
    for (std::string line; std::getline(lines, line);) {
        std::size_t used = 0;
        numbers.push_back(std::stoi(line, &used));
        EXPECT_EQ(used, line.size()) << line;
    }
    return numbers;
}

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void makeFifo(const fs::path& at) {
    ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0) << at;
}

class SatSessionNumbersTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(m_data);
        qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(m_data.string()));
    }
    void TearDown() override { qunsetenv("QUORVEL_APPDATA_DIR"); }

    static inline const QString kFile = QStringLiteral("sessions.txt");
    testsupport::TempFolder m_folder;
    fs::path m_data = m_folder.path() / "data";
    fs::path m_file = m_data / kFile.toStdString();
};

TEST_F(SatSessionNumbersTest, ANumberIsNoneOfTheRecentOnes) {
    SatSessionNumbers numbers(repeatingSource());
    expectFreshNumbers(numbers, 600);
}

TEST_F(SatSessionNumbersTest, ANumberTheCallerNamesIsNeverDrawn) {
    SatSessionNumbers numbers([call = 0]() mutable { return ++call % 3 == 0 ? 10002 : 10001; });
    EXPECT_EQ(numbers.next({10001}), 10002);
    EXPECT_EQ(numbers.next({10002}), 10001);
}

// However the source is stuck, the draw ends with a fresh session number.
TEST_F(SatSessionNumbersTest, WhateverTheSourceOffersTheDrawEnds) {
    struct Case {
        const char* name;
        int offer;
    };
    for (const Case& each : {Case{"the same number", 54321}, Case{"the number the caller avoids", 77777},
                             Case{"the last number", 99999}, Case{"a number below the range", 0},
                             Case{"a number above the range", 100000}}) {
        SCOPED_TRACE(each.name);
        SatSessionNumbers numbers(offering({each.offer}), kFile);
        expectFreshNumbers(numbers, 300, 77777);
    }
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
        std::function<void(const fs::path&)> spoil;
    };
    const Case cases[] = {
        {"not numbers", [](const auto& file) { testsupport::writeFile(file, "\x01\x02 ruído\n-\n"); }},
        {"a folder in its place", [](const auto& file) { fs::create_directories(file / "x"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString name = QString::fromUtf8(c.name).replace(QLatin1Char(' '), QLatin1Char('_'));
        c.spoil(m_data / name.toStdString());
        SatSessionNumbers numbers(repeatingSource(), name);
        expectFreshNumbers(numbers, 150);
    }
}

// Whatever lies at the file's name (damaged, or planted to hold the window), the draw ends at
// once, reads no more than a few KiB, takes none of the last 100 numbers it could read there
// nor the one the caller avoids, and leaves a sound file of the numbers kept in place of
// whatever was there. A link is replaced itself, never written through. A file too large to be
// one this class wrote (every number named fills 540 KB) is not read at all.
TEST_F(SatSessionNumbersTest, WhateverLiesAtTheFileTheDrawEndsAndTheFileHeals) {
    std::string everyNumber;
    for (int number = 10000; number <= 99999; ++number)
        everyNumber += std::to_string(number) + '\n';
    std::string damaged = "\x01\x02 ruído\n-10001\n5\n123456\n\n";
    std::vector<int> lastNamed; // the last 100 the damaged file names, newest first
    for (int number = 20000; number < 20150; ++number) {
        damaged += std::to_string(number) + (number % 7 ? "\n" : " \r\n");
        if (number >= 20050)
            lastNamed.insert(lastNamed.begin(), number);
    }
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> lay;
        std::vector<int> mustAvoid; // besides the one the caller avoids
    };
    const fs::path elsewhere = m_folder.path() / "elsewhere";
    const Case cases[] = {
        {"every number from 10000 to 99999",
         [&](const auto& at) { testsupport::writeFile(at, everyNumber); },
         {}},
        {"damaged within a few KiB", [&](const auto& at) { testsupport::writeFile(at, damaged); }, lastNamed},
        {"a sparse file of 300 MB",
         [](const auto& at) {
             testsupport::writeFile(at, "");
             fs::resize_file(at, 300 << 20);
         },
         {}},
        {"a FIFO", [](const auto& at) { makeFifo(at); }, {}},
        {"a link to /dev/zero", [](const auto& at) { fs::create_symlink("/dev/zero", at); }, {}},
        {"a link to a FIFO",
         [&](const auto& at) {
             makeFifo(elsewhere);
             fs::create_symlink(elsewhere, at);
         },
         {}},
    };
    constexpr int kAvoided = 30000;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        fs::remove(m_file);
        ASSERT_NO_FATAL_FAILURE(each.lay(m_file));
        // The source offers what must be avoided first, newest first, and then the avoided one.
        std::vector<int> offers = each.mustAvoid;
        offers.push_back(kAvoided);
        SatSessionNumbers numbers(offering(offers), kFile);
        const long memoryBefore = peakMemoryKiB();

        const int number = numbers.next({kAvoided});

        EXPECT_LT(peakMemoryKiB() - memoryBefore, 32 * 1024) << "KiB taken by the draw";
        EXPECT_TRUE(isSessionNumber(number)) << number;
        EXPECT_NE(number, kAvoided);
        EXPECT_EQ(std::count(each.mustAvoid.begin(), each.mustAvoid.end(), number), 0) << number;
        ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(m_file)));
        const std::vector<int> kept = numbersIn(m_file);
        ASSERT_FALSE(kept.empty());
        EXPECT_LE(kept.size(), SatSessionNumbers::kRemembered);
        EXPECT_EQ(kept.back(), number);
        EXPECT_TRUE(std::all_of(kept.begin(), kept.end(), isSessionNumber));
    }
    EXPECT_TRUE(fs::is_fifo(elsewhere));
    EXPECT_TRUE(fs::is_character_file("/dev/zero"));
}

// A session kept for a call whose outcome nobody recorded yet (the application ended while it
// waited) is asked about later under its number: a new call must not take that number.
TEST_F(SatSessionNumbersTest, NoKeptSessionIsDrawn) {
    ASSERT_FALSE(KeptSatSession::keep(KeptSatSession::ofIssue(7), 12345));
    ASSERT_FALSE(KeptSatSession::keep(KeptSatSession::ofCancellation(8), 23456));
    // Unreadable ones are passed over as the numbers file is.
    makeFifo(m_data / KeptSatSession::ofIssue(9).toStdString());
    fs::create_symlink("/dev/zero", m_data / KeptSatSession::ofCancellation(9).toStdString());
    const fs::path huge = m_data / KeptSatSession::ofIssue(10).toStdString();
    testsupport::writeFile(huge, "");
    fs::resize_file(huge, 300 << 20);

    SatSessionNumbers numbers(offering({12345, 23456, 34567}), kFile);
    EXPECT_EQ(numbers.next(), 34567);
}

// A session set aside as another sale's is one the device answers with that sale's document: a new
// call under its number would be answered so too. Those still to be asked about come first within
// the files read, however many were set aside over the years.
TEST_F(SatSessionNumbersTest, NoSessionSetAsideIsDrawnNorOneKeptPassedOver) {
    ASSERT_FALSE(KeptSatSession::keep(KeptSatSession::ofIssue(7), 12345));
    testsupport::writeFile(m_data / "set_aside_20261214T093000000_sale_8_sat_session.txt", "23456");
    testsupport::writeFile(m_data / "set_aside_20261214T093000000_cancel_sale_8_sat_session.txt", "34567");
    EXPECT_EQ(SatSessionNumbers(offering({12345, 23456, 34567, 45678}), kFile).next(), 45678);

    for (int sale = 100; sale < 100 + 4 * KeptSatSession::kMostListed; ++sale)
        testsupport::writeFile(
            m_data / ("set_aside_20261214T093000000_sale_" + std::to_string(sale) + "_sat_session.txt"),
            std::to_string(50000 + sale));
    EXPECT_EQ(SatSessionNumbers(offering({12345, 56789}), kFile).next(), 56789);
}

TEST_F(SatSessionNumbersTest, TheProcessNumbersHaveFiveDigits) {
    for (int i = 0; i < 2000; ++i) {
        const int number = SatSessionNumbers::shared().next();
        ASSERT_GE(number, 10000);
        ASSERT_LE(number, 99999);
    }
}

} // namespace
