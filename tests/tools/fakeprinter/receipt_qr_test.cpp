// The QR codes of the fake printer's pictures, read back with a real QR reader (zbarimg).
#include "core/receipts/custom_printer.h"
#include "core/receipts/danfe_parser.h"
#include "satlib/verify/sale_xml_fixture.h"
#include "support/temp_folder.h"
#include "tools/fakeprinter/receipt_folder.h"
#include "tools/satsim/sat_responder.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QString>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

namespace {

std::string twoBytes(std::size_t value) {
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

// The standard QR commands (GS ( k): module size, error correction level, store, print.
std::string standardQr(const std::string& data, int moduleSize, char level) {
    const std::string levelByte(1, static_cast<char>(0x30 + std::string("LMQH").find(level)));
    return std::string("\x1D(k\x03\x00"
                       "1C",
                       7) +
           static_cast<char>(moduleSize) +
           std::string("\x1D(k\x03\x00"
                       "1E",
                       7) +
           levelByte + "\x1D(k" + twoBytes(data.size() + 3) + "1P0" + data +
           std::string("\x1D(k\x03\x00"
                       "1Q0",
                       8);
}

// The form of one printer model: GS o sets the module size, GS k 0B the level and the data.
std::string model3Qr(const std::string& data, int moduleSize, char level) {
    return std::string("\x1Do\x00", 3) + static_cast<char>(moduleSize) + std::string("\x00\x02", 2) +
           "\x1Dk\x0B" + level + "A," + data + std::string(1, '\0');
}

// The form of another model: GS k 'Q' 0, twice the module size, the level's byte, 1, length.
std::string variantQr(const std::string& data, int moduleSize, char level) {
    const char levelByte = static_cast<char>(std::array{10, 14, 17, 20}[std::string("LMQH").find(level)]);
    return std::string("\x1DkQ\x00", 4) + static_cast<char>(2 * moduleSize) + levelByte + '\x01' +
           twoBytes(data.size() + 3) + data;
}

// The bytes a QR reader finds in a picture (the data of its symbols, one after the other).
std::string readQrCodes(const std::filesystem::path& picture) {
    const std::string command =
        "zbarimg --quiet --nodbus --raw -Sdisable -Sqrcode.enable -Sbinary '" + picture.string() + "'";
    const std::unique_ptr<FILE, decltype(&pclose)> reader(popen(command.c_str(), "r"), &pclose);
    if (!reader)
        return {};
    std::string found;
    std::array<char, 4096> chunk;
    while (const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), reader.get()))
        found.append(chunk.data(), got);
    return found;
}

// The width in pixels of what is inked in the picture: the symbol's side when it is all there is.
int inkedWidth(const std::filesystem::path& picture) {
    const QImage image(QString::fromStdString(picture.string()));
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    return right - left + 1;
}

class ReceiptQrTest : public ::testing::Test {
protected:
    std::filesystem::path print(const std::string& bytes) { return m_folder.write(bytes); }

    testsupport::TempFolder m_root;
    fakeprinter::ReceiptFolder m_folder{m_root.path() / "recibos"};
};

TEST_F(ReceiptQrTest, EachFormOfTheQrCommandsIsDrawnAsASymbolThatAReaderReads) {
    std::string signature;
    while (signature.size() < 344)
        signature += "Kq3/+Zx09WmPb7sT";
    signature.resize(344);
    const std::string cfeContent =
        "35240608238299000129599000123450000012345678|20240605143015|2486.50|12345678909|" + signature;
    const std::string url = "https://nfce.fazenda.mg.gov.br/portalnfce/sistema/qrcode.xhtml?p="
                            "31240611222333000181650010000012341000012345|2|2|1|3C5B0A7F";
    struct Case {
        const char* form;
        std::string bytes;
        std::string data;
    };
    const std::vector<Case> cases = {
        {"standard, size 4, L", standardQr(cfeContent, 4, 'L'), cfeContent},
        {"standard, size 3, H", standardQr(url, 3, 'H'), url},
        {"standard, size 6, M", standardQr("12345", 6, 'M'), "12345"},
        {"model 3, size 5, Q", model3Qr(url, 5, 'Q'), url},
        {"variant, size 4, M", variantQr(url, 4, 'M'), url},
    };
    for (const Case& c : cases)
        EXPECT_EQ(readQrCodes(print(c.bytes)), c.data) << c.form;
}

TEST_F(ReceiptQrTest, TheModuleSizeAndTheLevelSetTheSymbolsSize) {
    const std::string data = "35240608238299000129599000123450000012345678|20240605143015|2486.50";
    const int small = inkedWidth(print(standardQr(data, 3, 'L')));
    EXPECT_EQ(inkedWidth(print(standardQr(data, 6, 'L'))), 2 * small);
    EXPECT_GT(inkedWidth(print(standardQr(data, 3, 'H'))), small);
}

TEST_F(ReceiptQrTest, DataThatNoQrCodeHoldsIsNoSymbolButStaysInTheText) {
    const std::string tooLong(3000, '7');
    EXPECT_EQ(readQrCodes(print(standardQr(tooLong, 4, 'H'))), "");
    const std::string text = testsupport::readFile(m_root.path() / "recibos" / "recibo_001.txt");
    EXPECT_NE(text.find("[QR Code] " + tooLong), std::string::npos);
}

std::vector<std::string> replyFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    for (std::string field; std::getline(stream, field, '|');)
        fields.push_back(field);
    return fields;
}

// The road of a CF-e's receipt: the device simulator issues the sale, the application's layout
// prints the document of the reply, the fake printer draws it.
TEST_F(ReceiptQrTest, ACfeReceiptPictureHoldsTheQrContentOfTheSatReply) {
    satsim::SatResponder device;
    const std::vector<std::string> reply =
        replyFields(device.answer("2|000042|" + std::string(satsim::SatResponder::kDefaultActivationCode) +
                                  "|" + satlibtest::saleXml()));
    ASSERT_EQ(reply.size(), 12u);
    const QByteArray cfe = QByteArray::fromBase64(QByteArray::fromStdString(reply[6]));
    const std::optional<danfe::Danfe> document = danfe::DanfeParser::_parseDanfe(QString::fromUtf8(cfe));
    ASSERT_TRUE(document);
    const QByteArray receipt = CustomPrinter().bufferDanfe(*document);

    const std::filesystem::path picture = print(receipt.toStdString());
    // The consultation content: access key, emission time, total, buyer and QR signature.
    const std::string fromReply =
        reply[8].substr(3) + "|" + reply[7] + "|" + reply[9] + "|" + reply[10] + "|" + reply[11];
    EXPECT_EQ(readQrCodes(picture), fromReply);
}

} // namespace
