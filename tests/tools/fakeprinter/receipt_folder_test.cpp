#include "support/temp_folder.h"
#include "tools/fakeprinter/receipt_folder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

namespace {

// A small receipt in the shape the application prints: a centred bold title, a line with its
// amount placed at dot 480 (column 40), a centred access key longer than a row, a QR code, a cut.
std::string receiptBytes() {
    const std::string qr = "35261208238299000129|20261214|94.03";
    const std::size_t stored = qr.size() + 3;
    return std::string("\x1B@\x1B"
                       "a\x01\x1B"
                       "E\x01",
                       8) +
           "QUORVEL DEMO\n" +
           std::string("\x1B"
                       "E\x00\x1B"
                       "a\x00",
                       6) +
           "TOTAL" + std::string("\x1B$\xE0\x01", 4) + "R$ 94,03\n" +
           std::string("\x1B"
                       "a\x01",
                       3) +
           "3526 1208 2382 9900 0129 5990 0004 0190 0000 1007 9196\n" + std::string("\x1D(k", 3) +
           static_cast<char>(stored & 0xFF) + static_cast<char>(stored >> 8) + std::string("1P0", 3) + qr +
           std::string("\x1D(k\x03\x00"
                       "1Q0",
                       8) +
           std::string("\x1DV\x00", 3);
}

TEST(ReceiptFolderTest, EachReceiptBecomesANumberedPictureAndItsTextInColumns) {
    testsupport::TempFolder root;
    fakeprinter::ReceiptFolder folder(root.path() / "recibos");
    EXPECT_EQ(folder.write(receiptBytes()), root.path() / "recibos" / "recibo_001.png");
    EXPECT_EQ(folder.write(receiptBytes()), root.path() / "recibos" / "recibo_002.png");

    const std::string text = testsupport::readFile(root.path() / "recibos" / "recibo_002.txt");
    EXPECT_EQ(text, std::string(18, ' ') + "QUORVEL DEMO\n" + "TOTAL" + std::string(35, ' ') + "R$ 94,03\n" +
                        "3526 1208 2382 9900 0129 5990 0004 0190 0000 100\n" + std::string(21, ' ') +
                        "7 9196\n" + "[QR Code] 35261208238299000129|20261214|94.03\n" +
                        "- - - - - - - - - - - - corte - - - - - - - - - - - -\n");
    const QImage picture(QString::fromStdString((root.path() / "recibos" / "recibo_001.png").string()));
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.width(), 48 * 12 + 2 * 24);
    // Four rows, a QR code of at least 21 modules of 3 dots (no module size was set) and the margins.
    EXPECT_GT(picture.height(), 4 * 24 + 21 * 3 + 2 * 24);
    // The title is drawn in the middle of its line, ink on white.
    bool inked = false;
    for (int x = 250; x < 374 && !inked; ++x)
        for (int y = 24; y < 48 && !inked; ++y)
            inked = qGray(picture.pixel(x, y)) < 128;
    EXPECT_TRUE(inked);
}

} // namespace
