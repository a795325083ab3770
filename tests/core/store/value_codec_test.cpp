/*
 * Checks that ValueWriter and ValueReader carry each StoreValue kind through bytes unchanged,
 * including edge values, local time across time zones, and JSON parsed by nlohmann. encode and
 * decode use an empty AdapterRegistry by default, and decode also requires the reader to stop
 * exactly at the last byte. Damaged input must fail with a StoreError: Range for bytes cut short,
 * and Corrupt for the unknown kind and record type tested below.
 */
#include "core/store/adapter_registry.h"
#include "core/store/store_error.h"
#include "core/store/value_reader.h"
#include "core/store/value_writer.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <cmath>
#include <limits>

namespace {

using store::StoreValue;
using Kind = StoreValue::Kind;

QByteArray encode(const StoreValue& value, const store::AdapterRegistry& adapters = {}) {
    QByteArray bytes;
    store::ValueWriter(bytes, adapters).writeValue(value);
    return bytes;
}

// Fails the test if bytes remain after one value, so trailing bytes cannot pass unnoticed.
StoreValue decode(const QByteArray& bytes, const store::AdapterRegistry& adapters = {}) {
    store::ValueReader reader(bytes, adapters);
    StoreValue value = reader.readValue();
    EXPECT_TRUE(reader.atEnd());
    return value;
}

struct KindCase {
    const char* name;
    StoreValue value;
    Kind kind;
};

// Runs once for each KindCase below, and each run is named after its case.
class ValueCodecKindTest : public testing::TestWithParam<KindCase> {};

TEST_P(ValueCodecKindTest, ReadsBackTheSameValueOfTheSameKind) {
    const StoreValue back = decode(encode(GetParam().value));
    EXPECT_EQ(back.kind(), GetParam().kind);
    EXPECT_EQ(back, GetParam().value);
}

// A UTC time with milliseconds, reused for the offset case and the cut-short test.
const QDateTime kUtc(QDate(2024, 3, 5), QTime(17, 7, 9, 120), Qt::UTC);

// Values likely to change kind or get lost: 5.0 must stay a float, the text "10" must stay text,
// an invalid date-time and an empty list must survive, and map keys keep their written order, z
// before a.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, ValueCodecKindTest,
    testing::Values(
        KindCase{"Null", StoreValue(), Kind::Null}, KindCase{"Zero", StoreValue(0), Kind::Integer},
        KindCase{"Negative", StoreValue(-1), Kind::Integer},
        KindCase{"Int64Max", StoreValue(std::numeric_limits<qint64>::max()), Kind::Integer},
        KindCase{"Int64Min", StoreValue(std::numeric_limits<qint64>::min()), Kind::Integer},
        KindCase{"WholeFloatStaysFloat", StoreValue(5.0), Kind::Float},
        KindCase{"Fraction", StoreValue(-0.1), Kind::Float},
        KindCase{"HugeFloat", StoreValue(1e308), Kind::Float}, KindCase{"True", StoreValue(true), Kind::Bool},
        KindCase{"False", StoreValue(false), Kind::Bool},
        KindCase{"EmptyText", StoreValue(QString()), Kind::Text},
        KindCase{"AccentedText", StoreValue(QStringLiteral("Sangria – café ✓")), Kind::Text},
        KindCase{"NumericTextStaysText", StoreValue(QStringLiteral("10")), Kind::Text},
        KindCase{"UtcDateTime", StoreValue(kUtc), Kind::DateTime},
        KindCase{"LocalDateTime",
                 StoreValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime)),
                 Kind::DateTime},
        KindCase{"OffsetDateTime", StoreValue(kUtc.toOffsetFromUtc(-3 * 3600)), Kind::DateTime},
        KindCase{"InvalidDateTime", StoreValue(QDateTime()), Kind::DateTime},
        KindCase{"EmptyList", StoreValue(StoreValue::List{}), Kind::List},
        KindCase{"MixedList",
                 StoreValue(StoreValue::List{StoreValue(1), StoreValue(1.0), StoreValue(QStringLiteral("1")),
                                             StoreValue(), StoreValue(StoreValue::List{StoreValue(true)})}),
                 Kind::List},
        KindCase{"MapKeepsKeyOrder",
                 StoreValue(StoreValue::Map{{QStringLiteral("z"), StoreValue(1)},
                                            {QStringLiteral("a"), StoreValue()},
                                            {QStringLiteral("m"), StoreValue(StoreValue::Map{})}}),
                 Kind::Map}),
    [](const auto& info) { return std::string(info.param.name); });

// NaN is checked with std::isnan rather than by comparing values.
TEST(ValueCodecTest, NotANumberStaysNotANumber) {
    const StoreValue back = decode(encode(StoreValue(std::nan(""))));
    ASSERT_EQ(back.kind(), Kind::Float);
    EXPECT_TRUE(std::isnan(*back.floating()));
}

TEST(ValueCodecTest, LocalTimeKeepsItsWallClockAcrossTimeZones) {
    const QDateTime local(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime);
    const QByteArray bytes = encode(StoreValue(local));
    const QByteArray zone = qgetenv("TZ");
    // Decoding under another zone shows the value is kept as wall-clock fields: it reads back as
    // 14:07:09.120 local time, not as the same instant seen from Tokyo.
    qputenv("TZ", "Asia/Tokyo");
    const QDateTime back = *decode(bytes).dateTime();
    // qgetenv gives a null array when TZ was unset, so that state is restored by unsetting it.
    zone.isNull() ? qunsetenv("TZ") : qputenv("TZ", zone);
    EXPECT_EQ(back.timeSpec(), Qt::LocalTime);
    EXPECT_EQ(back.date(), local.date());
    EXPECT_EQ(back.time(), local.time());
}

TEST(ValueCodecTest, EveryCutShortValueFailsWithNotEnoughBytes) {
    const StoreValue value(
        StoreValue::Map{{QStringLiteral("token"), StoreValue(QStringLiteral("abc"))},
                        {QStringLiteral("ids"),
                         StoreValue(StoreValue::List{StoreValue(7), StoreValue(2.5), StoreValue(kUtc)})}});
    const QByteArray bytes = encode(value);
    // Every prefix shorter than the whole, from zero bytes up, must throw Range with this exact
    // message rather than yield a partial value.
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        const QByteArray cut = bytes.left(size);
        store::AdapterRegistry adapters;
        store::ValueReader reader(cut, adapters);
        try {
            reader.readValue();
            ADD_FAILURE() << "read a value from " << size << " of " << bytes.size() << " bytes";
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.code(), store::StoreError::Code::Range);
            EXPECT_STREQ(error.what(), "Not enough bytes available.");
        }
    }
}

TEST(ValueCodecTest, UnknownKindAndUnknownRecordTypeAreCorrupt) {
    // Both byte strings must be refused as Corrupt, not as cut short.
    for (const QByteArray& bytes : {QByteArray("\x63", 1), QByteArray("\x09\x2a\x00\x00\x00\x00", 6)}) {
        try {
            decode(bytes);
            ADD_FAILURE() << "decoded " << bytes.toHex().constData();
        } catch (const store::StoreError& error) {
            EXPECT_EQ(error.code(), store::StoreError::Code::Corrupt);
        }
    }
}

TEST(ValueCodecTest, JsonOfABackendAnswerKeepsIntegersFloatsAndNulls) {
    const auto json = nlohmann::json::parse(R"([{"id": 3, "total": 5.0, "name": "Loja", "logo_url": null}])");
    const StoreValue value = StoreValue::fromJson(json);
    const StoreValue::Map& company = *(*value.list())[0].map();
    // Sorted, the keys are id, logo_url, name and total, so index 0 is the integer id and index 3
    // the float total.
    EXPECT_EQ(company[0].second.kind(), Kind::Integer);
    EXPECT_EQ(company[1].second.kind(), Kind::Null); // keys come sorted from nlohmann::json
    EXPECT_EQ(company[3].second.kind(), Kind::Float);
    // Encoding and decoding the value, then converting it back, gives JSON equal to the parsed
    // input.
    EXPECT_EQ(decode(encode(value)).toJson(), json);
}

} // namespace
