/*
 * Checks the byte output of ReceiptEncoder, which keeps the last style it sent: commands appear
 * only when the style changes, reset clears that record, and raw bytes leave it as it was. Rows
 * split a 12-unit width among cells, place each text by its alignment and wrap long text inside
 * its own column. Text loses control characters and is folded to Latin-1, QR codes carry a store
 * command whose length is bounded by kMaxQrBytes, and unprintable characters or bad widths raise
 * ReceiptError with fixed messages.
 */
#include "core/receipts/receipt_encoder.h"
#include "core/receipts/receipt_error.h"
#include "fixtures.h"
#include "support/small_stack.h"

#include <gtest/gtest.h>

#include <QList>

#include <functional>

namespace {

using testsupport::hexBytes;
using Align = ReceiptStyle::Align;

constexpr ReceiptStyle kNormal{};
constexpr ReceiptStyle kBoldCentre{true, Align::Center, 1};
constexpr ReceiptStyle kRight{false, Align::Right, 1};
constexpr ReceiptStyle kCentre{false, Align::Center, 1};

// Each line starts with a position and the 1C 2E prefix before its text; the repeated identical
// line shows alignment and bold sent only on change.
TEST(ReceiptEncoderTest, SendsStyleCommandsOnlyWhenTheStyleChanges) {
    ReceiptEncoder encoder;
    EXPECT_EQ(encoder.textLine(QStringLiteral("ABC"), kBoldCentre),
              hexBytes("1B240000 1B6131 1B4501 1C2E 414243 0A"));
    EXPECT_EQ(encoder.textLine(QStringLiteral("ABC"), kBoldCentre), hexBytes("1B240000 1C2E 414243 0A"));
    // Raw commands do not move the recorded style, so the alignment is sent again.
    EXPECT_EQ(encoder.raw(hexBytes("1B6130")), hexBytes("1C2E 1B6130"));
    EXPECT_EQ(encoder.textLine(QStringLiteral("A"), kNormal), hexBytes("1B240000 1B6130 1B4500 1C2E 41 0A"));
    // Only the third style field differs from the last line, so one extra command is sent.
    EXPECT_EQ(encoder.textLine(QStringLiteral("A"), {false, Align::Left, 2}),
              hexBytes("1B240000 1D2110 1C2E 41 0A"));
    EXPECT_EQ(encoder.reset(), hexBytes("1B40"));
    // After reset the encoder takes the printer's defaults as its style, so kNormal adds no style
    // commands.
    EXPECT_EQ(encoder.textLine(QStringLiteral("A"), kNormal), hexBytes("1B240000 1C2E 41 0A"));
}

TEST(ReceiptEncoderTest, PlacesCellsByColumnAndAlignment) {
    ReceiptEncoder encoder;
    // The widths 3, 1, 3, 2, 3 sum to 12; contains is used because only the two filled cells have
    // fixed bytes to check.
    const QByteArray bytes = encoder.row({{QString(), 3, kNormal},
                                          {QString(), 1, kNormal},
                                          {QStringLiteral("ABCD"), 3, kRight},
                                          {QStringLiteral("X"), 2, kCentre},
                                          {QString(), 3, kNormal}});
    // Third column: from 191, to 330, four characters of 12 dots right-aligned: dot 282.
    EXPECT_TRUE(bytes.contains(hexBytes("1B241A01 1B6132 1C2E 41424344"))) << bytes.toHex().toStdString();
    // Fourth column: from 335, to 426, centre 380.5 - 6 = 374.5, rounded away from zero to 375.
    EXPECT_TRUE(bytes.contains(hexBytes("1B247701 1B6131 1C2E 58"))) << bytes.toHex().toStdString();
    // A single full-width cell comes out like a plain text line at position zero.
    EXPECT_EQ(encoder.row({{QStringLiteral("SIMPLES CONFERENCIA"), 12, {true, Align::Center, 2}}}),
              hexBytes("1B240000 1B6131 1B4501 1D2110 1C2E") + QByteArray("SIMPLES CONFERENCIA\n"));
}

TEST(ReceiptEncoderTest, ContinuesLongTextsInTheirOwnColumn) {
    ReceiptEncoder encoder;
    // A 2-unit column holds 7 characters, so the eighth character of "R$ 00,00" moves to a second
    // line.
    const QByteArray money =
        encoder.row({{QStringLiteral("R$ 00,00"), 2, kCentre}, {QString(), 10, kNormal}});
    const QList<QByteArray> lines = money.split('\n');
    ASSERT_EQ(lines.size(), 3); // two lines and the empty tail
    EXPECT_TRUE(lines[0].contains("R$ 00,0"));
    EXPECT_FALSE(lines[0].contains("R$ 00,00"));
    // The second line carries the last character and then still places the empty second cell.
    EXPECT_TRUE(lines[1].endsWith(hexBytes("1C2E 30") + hexBytes("1B245F00 1B6130 1C2E")));

    // A 3-unit column holds 11 characters: 25 characters make lines of 11, 11 and 3, and the
    // right-hand "1" is printed only on the first.
    const QByteArray name = encoder.row(
        {{QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"), 3, kNormal}, {QStringLiteral("1"), 9, kRight}});
    const QList<QByteArray> rows = name.split('\n');
    // Three printed lines plus the empty tail after the final line feed.
    ASSERT_EQ(rows.size(), 4);
    EXPECT_TRUE(rows[0].contains("ABCDEFGHIJK"));
    EXPECT_TRUE(rows[1].contains("LMNOPQRSTUV"));
    EXPECT_TRUE(rows[2].contains("WXY"));
    EXPECT_TRUE(rows[0].endsWith('1'));
    EXPECT_FALSE(rows[1].endsWith('1'));
}

TEST(ReceiptEncoderTest, ContinuesAHundredThousandCharacterNameOnAnEvenSmallerStack) {
    const QString name(100'000, QLatin1Char('X'));
    QByteArray bytes;
    // Runs on a 256 KiB stack (256u << 10 bytes) to show that wrapping this many lines fits within
    // it.
    testsupport::runOnSmallStack(
        [&] {
            ReceiptEncoder encoder;
            bytes = encoder.row({{name, 3, kNormal}, {QStringLiteral("1"), 9, kRight}});
        },
        256u << 10);
    const QList<QByteArray> rows = bytes.split('\n');
    // 100,000 characters make 9,090 full lines of 11 and one of 10, so 9,091 lines.
    ASSERT_EQ(rows.size(), 9'091 + 1); // 11 characters a line, and the empty tail
    EXPECT_EQ(bytes.count('X'), 100'000);
    EXPECT_TRUE(rows[0].endsWith("XXXXXXXXXXX" + hexBytes("1B242E02 1B6132 1C2E 31")));
    EXPECT_TRUE(rows[9'090].contains(hexBytes("1C2E 58585858585858585858 1B24"))); // the last 10
    // The right cell's text appears once, on the first line only.
    EXPECT_EQ(bytes.count('1'), 1);
}

// A product named "CAFE<ESC>p0" would open the cash drawer; a line feed would break the row.
TEST(ReceiptEncoderTest, NoTextCanCommandThePrinter) {
    // The dirty text must encode byte for byte like its printed form: ESC, LF, CR, TAB, DEL and
    // the C1 controls are dropped, U+00A0 becomes a space, and ç is kept.
    const struct {
        QString text;
        QString printed;
    } cases[] = {
        {QStringLiteral("CAFE\x1bp0\x19\x19"), QStringLiteral("CAFEp0")},
        {QStringLiteral("PAO\nDE\r\tQUEIJO\x7f"), QStringLiteral("PAODEQUEIJO")},
        {QStringLiteral("\u0085A\u009b0\u0080\u00a0\u00e7"),
         QStringLiteral("A0 \u00e7")}, // C1 go; U+00A0 folds
    };
    for (const auto& c : cases) {
        // Separate encoders keep the recorded style of one call from changing the other's output.
        ReceiptEncoder dirty;
        ReceiptEncoder clean;
        EXPECT_EQ(dirty.textLine(c.text, kNormal), clean.textLine(c.printed, kNormal))
            << c.printed.toStdString();
        // Control characters take no room in a column, so continuation lines cut the same places.
        const QString repeated = c.text.repeated(4);
        EXPECT_EQ(dirty.row({{repeated, 3, kNormal}, {repeated, 9, kRight}}),
                  clean.row({{c.printed.repeated(4), 3, kNormal}, {c.printed.repeated(4), 9, kRight}}))
            << c.printed.toStdString();
    }
}

TEST(ReceiptEncoderTest, EncodesQrCodesWithTheirLength) {
    ReceiptEncoder encoder;
    const QByteArray head = hexBytes("1B6131 1C2E 1D286B0300314304 1D286B0300314530");
    const QByteArray tail = hexBytes("1D286B0300315230 1D286B0300315130");
    // With no data the store command's length counts only its own three bytes.
    EXPECT_EQ(encoder.qr(QString()), head + hexBytes("1D286B0300315030") + tail);
    // Centre justification is already set, so the store command starts after 1C 2E and two functions.
    EXPECT_EQ(encoder.qr(QString(244, QLatin1Char('a'))).mid(18, 5), hexBytes("1D286BF700"));
    // 300 plus 3 gives 303, which needs the high byte as well.
    EXPECT_EQ(encoder.qr(QString(300, QLatin1Char('a'))).mid(18, 5), hexBytes("1D286B2F01"));
    // é is written as its single Latin-1 byte, so the length is 1 + 3 = 4.
    EXPECT_EQ(encoder.qr(QStringLiteral("é")).right(25), hexBytes("1D286B0400315030E9") + tail);
}

// The store command's two-byte length counts the data and its own three bytes: data one byte
// longer than it can count would wrap the length and send the rest as commands.
TEST(ReceiptEncoderTest, RefusesAQrCodeLongerThanItsCommandCarries) {
    ReceiptEncoder encoder;
    // 65532 plus the command's 3 bytes is 65535, the largest count two bytes can hold.
    const QString longest(ReceiptEncoder::kMaxQrBytes, QLatin1Char('a'));
    EXPECT_EQ(ReceiptEncoder::kMaxQrBytes, 65532);
    // qrFits lets a caller check the same bound before encoding; qr throws for input past it.
    EXPECT_TRUE(ReceiptEncoder::qrFits(longest));
    // The store command follows the centring, 1C 2E and two functions.
    EXPECT_EQ(encoder.qr(longest).mid(21, 8), hexBytes("1D286BFFFF315030"));

    const QString tooLong = longest + QLatin1Char('a');
    EXPECT_FALSE(ReceiptEncoder::qrFits(tooLong));
    EXPECT_THROW(encoder.qr(tooLong), ReceiptError);
}

TEST(ReceiptEncoderTest, EndsReceiptsWithFeedCutAndReset) {
    ReceiptEncoder encoder;
    // cut() starts with five line feeds, and feed(0) adds nothing.
    EXPECT_EQ(encoder.cut() + encoder.reset(), hexBytes("0A0A0A0A0A 1D5630 1B40"));
    EXPECT_EQ(encoder.feed(0), QByteArray());
    // A rule is 48 dashes from position zero, one full line wide.
    EXPECT_EQ(encoder.rule(), hexBytes("1B240000 1C2E") + QByteArray(48, '-') + '\n');
}

TEST(ReceiptEncoderTest, WritesLatin1AfterFoldingTypographicCharacters) {
    ReceiptEncoder encoder;
    const QString text = QStringLiteral("R$\u00a01,00 D\u2019\u00b4\u00bb\u2022 ção");
    // U+00A0 becomes a space, ’ and ´ become ', » becomes ", • becomes '.', while ç and ã stay as
    // their Latin-1 bytes.
    EXPECT_EQ(encoder.textLine(text, kNormal),
              hexBytes("1B240000 1C2E") + QByteArray("R$ 1,00 D''\".") + hexBytes("20 E7E36F 0A"));
}

TEST(ReceiptEncoderTest, RejectsWhatItCannotPrint) {
    const struct {
        std::function<void(ReceiptEncoder&)> call;
        const char* message;
    } cases[] = {
        {[](ReceiptEncoder& e) { e.textLine(QStringLiteral("a\u2013b"), kNormal); },
         "The printer cannot print the character U+2013"},
        {[](ReceiptEncoder& e) {
             e.row({{QStringLiteral("\u20ac"), 12, kNormal}});
         },
         "The printer cannot print the character U+20AC"},
        {[](ReceiptEncoder& e) { e.qr(QStringLiteral("\u2019")); },
         "The printer cannot print the character U+2019"},
        {[](ReceiptEncoder& e) {
             e.row({{QString(), 6, kNormal}, {QString(), 5, kNormal}});
         },
         "Total columns width must be equal to 12"},
        {[](ReceiptEncoder& e) {
             // Widths 12 and 0 sum to 12, so the range check, not the sum, gives the error.
             e.row({{QString(), 12, kNormal}, {QString(), 0, kNormal}});
         },
         "Column width must be between 1..12"},
        {[](ReceiptEncoder& e) {
             // 13 and -1 also sum to 12; only the range check catches them.
             e.row({{QString(), 13, kNormal}, {QString(), -1, kNormal}});
         },
         "Column width must be between 1..12"},
    };
    // A fresh encoder per case; ADD_FAILURE records any case that throws nothing.
    for (const auto& c : cases) {
        ReceiptEncoder encoder;
        try {
            c.call(encoder);
            ADD_FAILURE() << "no failure for " << c.message;
        } catch (const ReceiptError& error) {
            EXPECT_EQ(error.message().toStdString(), c.message);
        }
    }
}

} // namespace
