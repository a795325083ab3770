// Decimal texts that arrive from outside, a product's price from the backend and the total of a
// CF-e from the SAT device or a kept file, are read at once whatever their exponent or length:
// zero is zero, and a value no amount can hold is refused.
#include "core/fiscal/nfc_service.h"
#include "core/records/catalogue_price.h"
#include "core/text/decimal_text.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <string>

namespace {

using namespace std::chrono_literals;

// What an operator takes for at once. The three reads of a case work a few milliseconds, of a
// short text some microseconds; a zero padded up to its exponent held the window for tens of
// seconds.
constexpr auto kAtOnce = 100ms;

// The processor time this thread has used: on a loaded machine a read waits longer for its
// turn, but works no longer.
std::chrono::nanoseconds threadTime() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

// Runs of digits thousands of times longer than a double's.
const std::string kManyZeros(100'000, '0');
const std::string kManyNines(100'000, '9');

std::optional<qint64> totalOfCfe(const std::string& vCFe) {
    const std::optional<NfcService::CfeInfo> cfe = NfcService::readCfe(
        QString::fromStdString("<CFe><infCFe><ide><nCFe>000001</nCFe></ide><total><vCFe>" + vCFe +
                               "</vCFe></total></infCFe></CFe>"));
    return cfe ? cfe->totalCents : std::nullopt;
}

TEST(DecimalTextsTest, AnyDecimalTextIsReadAtOnceAsItsCentsOrRefused) {
    const struct {
        std::string text;
        std::optional<qint64> cents;
    } cases[] = {
        {"32.90", 3290},
        {"32.904999999999999", 3290},
        {"1.5e2", 15000},
        {"-0.004", 0},
        {"0e999999999999999999", 0},
        {"0e9223372036854775800", 0},
        {"0e9223372036854775807", 0},
        {"-0.000e99999999999999999999999", 0},
        {"0e300000000", 0},
        {"+0e-9223372036854775808", 0},
        {".0e-9223372036854775808", 0},
        {"1e999999999999999999", std::nullopt},
        {"1e-999999999999999999", std::nullopt},
        {"1e99999999999999999999", std::nullopt},
        {"9e18", std::nullopt},
        {"92233720368547758.07", 9223372036854775807},
        {"92233720368547758.08", std::nullopt},
        {"0e" + kManyNines, 0},
        {"1e" + kManyZeros + "2", 10000},
        {"1" + kManyZeros, std::nullopt},
        {kManyZeros + "12.5", 1250},
        {"32.90" + kManyZeros, 3290},
        {"32.904" + kManyNines, 3290},
        {"0." + kManyZeros + "1", std::nullopt},
        {"0." + kManyZeros + "1e100003", 10000},
    };
    for (const auto& c : cases) {
        const std::string shown = c.text.substr(0, 40);
        const std::chrono::nanoseconds started = threadTime();
        const std::optional<std::string> rounded = roundedDecimalText(c.text, 2);
        const std::optional<Money> price = cataloguePrice(QString::fromStdString(c.text));
        const std::optional<qint64> total = totalOfCfe(c.text);
        const std::chrono::nanoseconds worked = threadTime() - started;

        EXPECT_LT(worked, kAtOnce) << shown;
        EXPECT_EQ(price ? std::optional(price->units()) : std::nullopt, c.cents) << shown;
        EXPECT_EQ(total, c.cents) << shown;
        if (c.cents == 0) {
            EXPECT_EQ(rounded, "0.00") << shown;
        }
    }
}

} // namespace
