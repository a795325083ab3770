/*
 * Feeds hand-built ESC/POS byte streams to escpos::decode and checks the Document it returns. The
 * checks cover lines with the alignment, emphasis and size in force when each was printed, and the
 * order of lines, barcodes and QR codes. They also cover counts of cuts, resets and images, the
 * hex of unrecognised commands, and text placed by absolute position. The bytes helper turns a
 * list of integers into a string, so control bytes and zeros can be written inline.
 */
#include "tools/fakeprinter/escpos_decoder.h"

#include <gtest/gtest.h>

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string text;
    for (int v : values)
        text += static_cast<char>(v);
    return text;
}

} // namespace

TEST(EscposDecoderTest, LinesCarryThePrintStateInForce) {
    const std::string stream = bytes({0x1B, 0x40, 0x1B, 0x61, 0x01, 0x1B, 0x45, 0x01, 0x1D, 0x21, 0x11}) +
                               "T\xEDtulo\n" + bytes({0x1B, 0x40}) + "plain" +
                               bytes({0x0A, 0x1B, 0x64, 0x02, 0x1D, 0x56, 0x00});
    const escpos::Document doc = escpos::decode(stream);
    ASSERT_EQ(doc.lines.size(), 4u);
    // The single input byte 0xED comes out as the two-byte UTF-8 sequence C3 AD.
    EXPECT_EQ(doc.lines[0].text, "T\xC3\xADtulo");
    EXPECT_EQ(doc.lines[0].align, 1);
    EXPECT_TRUE(doc.lines[0].bold);
    EXPECT_EQ(doc.lines[0].width, 2);
    EXPECT_EQ(doc.lines[0].height, 2);
    EXPECT_EQ(doc.lines[1].text, "plain");
    // The 1B 40 before "plain" clears the bold and alignment set for the first line; it and the
    // leading 1B 40 make up the two resets counted below.
    EXPECT_FALSE(doc.lines[1].bold);
    EXPECT_EQ(doc.lines[1].align, 0);
    EXPECT_EQ(doc.lines[2].text, "");
    EXPECT_EQ(doc.cuts, 1);
    EXPECT_EQ(doc.resets, 2);
    EXPECT_EQ(doc.text(), "T\xC3\xADtulo\nplain\n\n");
    EXPECT_TRUE(doc.unknown.empty());
}

TEST(EscposDecoderTest, ItemsKeepTheOrderOfLinesBarcodesAndQrCodes) {
    const std::string stream = "top\n" + bytes({0x1D, 0x6B, 0x02}) + "7891234567895" + bytes({0x00}) +
                               bytes({0x1D, 0x28, 0x6B, 0x04, 0x00, 0x31, 0x50, 0x30, 'Q', 0x1D, 0x28, 0x6B,
                                      0x03, 0x00, 0x31, 0x51, 0x30}) +
                               "end\n";
    const escpos::Document doc = escpos::decode(stream);
    ASSERT_EQ(doc.items.size(), 4u);
    EXPECT_EQ(doc.items[1].kind, escpos::Document::Kind::Barcode);
    EXPECT_EQ(doc.barcodes.at(0).symbology, 67);
    EXPECT_EQ(doc.barcodes.at(0).data, "7891234567895");
    EXPECT_EQ(doc.items[2].kind, escpos::Document::Kind::QrCode);
    // The store length 04 00 covers the three bytes 31 50 30 plus the single data byte "Q".
    EXPECT_EQ(doc.qrCodes.at(0).data, "Q");
    EXPECT_EQ(doc.lines.at(1).text, "end");
    EXPECT_TRUE(doc.unknown.empty());
}

TEST(EscposDecoderTest, UnknownAndCutShortCommandsAreReportedNotFatal) {
    const escpos::Document doc = escpos::decode(bytes({0x01, 'a', 0x1B, 0x7F, 0x00, 0x10, 0x04, 0x02, 0x1D}));
    // Each unknown command is kept as upper-case hex of the bytes it spans, and the lone trailing
    // 1D is a command cut short by the end of the stream. The 'a' between them still reaches the
    // text.
    EXPECT_EQ(doc.unknown, (std::vector<std::string>{"01", "1B7F00", "1D"}));
    EXPECT_EQ(doc.statusQueries, std::vector<int>{2});
    EXPECT_EQ(doc.text(), "a");
}

TEST(EscposDecoderTest, ImagesAndLayoutCommandsDoNotLeakIntoTheText) {
    std::string stream = bytes({0x1D, 0x76, 0x30, 0x00, 0x02, 0x00, 0x03, 0x00}) + std::string(6, '\x41');
    stream += bytes({0x1B, 0x2A, 0x21, 0x02, 0x00}) + std::string(6, '\x42');
    stream += bytes({0x1D, 0x4C, 0x10, 0x00, 0x1B, 0x32, 0x1B, 0x47, 0x01}) + "logo\n";
    const escpos::Document doc = escpos::decode(stream);
    EXPECT_EQ(doc.rasterImages, 2);
    // Each image is followed by six bytes of 'A' or 'B'. The text being only "logo" shows that all
    // of them were consumed along with their command.
    EXPECT_EQ(doc.text(), "logo");
    EXPECT_TRUE(doc.lines.at(0).bold);
    EXPECT_TRUE(doc.unknown.empty());
}

TEST(EscposDecoderTest, ColumnsPlacedByAbsolutePositionKeepTheirPlaces) {
    // ESC $ outside page mode, each text after FS . as the application's receipts send it.
    const std::string stream = "A" + bytes({0x1B, 0x24, 0x1A, 0x01, 0x1C, 0x2E}) + "QTD" +
                               bytes({0x1B, 0x24, 0x00, 0x00, 0x1C, 0x2E}) + "B\n" + "next\n";
    const escpos::Document doc = escpos::decode(stream);
    ASSERT_EQ(doc.lines.size(), 2u);
    EXPECT_EQ(doc.lines[0].text, "AQTDB");
    ASSERT_EQ(doc.lines[0].placed.size(), 2u);
    // The position bytes 1A 01 come low byte first: 0x1A + 0x01 × 256 = 26 + 256 = 282.
    EXPECT_EQ(doc.lines[0].placed[0].x, 282);
    EXPECT_EQ(doc.lines[0].placed[0].text, "QTD");
    EXPECT_EQ(doc.lines[0].placed[1].x, 0);
    EXPECT_EQ(doc.lines[0].placed[1].text, "B");
    EXPECT_TRUE(doc.lines[1].placed.empty());
    EXPECT_TRUE(doc.unknown.empty());
}

TEST(EscposDecoderTest, OnlyTheKnownFileSeparatorCommandsAreTakenAsCommands) {
    const escpos::Document doc =
        escpos::decode(bytes({0x1C, 0x2E, 0x1C, 0x70, 0x01, 0x00, 0x1C, 0x43}) + "x\n");
    EXPECT_EQ(doc.unknown, std::vector<std::string>{"1C"});
    // 1C 43 is not a known command, so only 1C is reported and the 'C' after it is read as text.
    EXPECT_EQ(doc.text(), "Cx");
}
