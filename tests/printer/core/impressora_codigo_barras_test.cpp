/*
 * Checks how Impressora turns barcode and QR requests into ESC/POS bytes over the TCP link that
 * TcpFixture opens to a fake printer, decoding what was sent with decodeKnown and reading the
 * FUNCAO log lines. Each call is followed by sent() or sentHex(), which hand back the bytes since
 * the previous read, so each assertion sees one call's output. Refusals return a negative code and
 * send nothing, except where a model's own form writes a line feed first. Three models with their
 * own forms run through fixtures that pass a model name to TcpFixture, and the length limit for QR
 * data is checked across three models.
 */
#include "printer/core/tcp_fixture.h"
#include "support/decode_known.h"

namespace {

class ImpressoraCodigoBarrasTest : public TcpFixture {};

struct BarcodeCase {
    int tipo;
    std::string data;
};

// 44 digits, an even count, so after "{C" they pack into 22 code set C pairs.
const std::string kChave = "35240112345678000190590001234560001234567890";

} // namespace

// Types 0 to 8 map to symbology 65 + tipo, and height 80 and HRI position 2 come back unchanged in
// each decoded barcode.
TEST_F(ImpressoraCodigoBarrasTest, NineTypesPrintAsTheirSymbology) {
    const std::vector<BarcodeCase> cases{{0, "12345678901"}, {1, "01234567890"}, {2, "789123456789"},
                                         {3, "1234567"},     {4, "CODE-39 ok!"}, {5, "123456"},
                                         {6, "A40156B"},     {7, "Code 93"},     {8, "{BQuorvel"}};
    for (const auto& c : cases)
        ASSERT_EQ(impressora->ImpressaoCodigoBarras(c.tipo, c.data.c_str(), 80, 2, 2), 0) << c.tipo;
    const escpos::Document doc = testsupport::decodeKnown(sent());
    ASSERT_EQ(doc.barcodes.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(doc.barcodes[i].symbology, 65 + cases[i].tipo);
        EXPECT_EQ(doc.barcodes[i].data, cases[i].data);
        EXPECT_EQ(doc.barcodes[i].height, 80);
        EXPECT_EQ(doc.barcodes[i].hri, 2);
    }
    EXPECT_EQ(log.messages("FUNCAO").back(), "ImpressaoCodigoBarras. RETORNO:0");
}

TEST_F(ImpressoraCodigoBarrasTest, CodeSetCPacksDigitPairs) {
    const std::string data = "{C" + kChave;
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(8, data.c_str(), 50, 2, 4), 0);
    const std::string bytes = sent();
    // The first 15 bytes hold height 50 (0x32), width 2, HRI 4, then the barcode command with
    // symbology 73 (0x49), a length of 0x18 = 24 ("{C" plus 22 packed pairs) and "{C". That gives
    // 15 + 22 bytes in all.
    EXPECT_EQ(printertest::toHex(bytes.substr(0, 15)), "1D68321D77021D48041D6B49187B43");
    EXPECT_EQ(bytes.size(), 15u + 22u);
    EXPECT_EQ(testsupport::decodeKnown(bytes).barcodes.at(0).data, data);
    // A pair 00 goes out as a byte 00 and does not cut the command.
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(8, "{C1200", 50, 2, 4), 0);
    // Skipping the first 18 hex digits (the nine bytes of height, width and HRI) leaves a length
    // of 4, that is "{C" plus two pairs. The pair 12 goes out as 0x0C and 00 as 0x00.
    EXPECT_EQ(printertest::toHex(sent()).substr(18), "1D6B49047B430C00");
}

TEST_F(ImpressoraCodigoBarrasTest, InvalidDataIsRefusedBeforeAnythingIsSent) {
    // Each entry breaks a rule of its type on length, characters or form, such as type 8 data
    // without a "{" code set prefix, or set C data with an odd digit count or a letter. All of
    // them give -65.
    const std::vector<BarcodeCase> refused{
        {0, "1234567890"},
        {1, "12345678901"},
        {2, "12345678901a"},
        {3, "123456789"},
        {4, "NO:COLON"},
        {5, ""},
        {5, "12345"},
        {6, "A1234E"},
        {6, "A"},
        {6, "AB"},
        {7, ""},
        {7, std::string(256, 'a')},
        {8, "Quorvel"},
        {8, "{C123"},
        {8, "{C12a4"},
        {5, std::string(256, '1')},
        {6, "A" + std::string(254, '1') + "B"},
    };
    for (const auto& c : refused)
        EXPECT_EQ(impressora->ImpressaoCodigoBarras(c.tipo, c.data.c_str(), 80, 2, 2), -65)
            << c.tipo << " " << c.data.size();
    // The other arguments have codes of their own: type 9 or -1 gives -64, height 0 gives -61,
    // width 7 gives -62 and HRI 5 gives -63. Type 9 with height 0 shows the type is checked first.
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(9, "1", 0, 0, 0), -64);
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(-1, "1", 80, 2, 2), -64);
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(4, "A", 0, 2, 2), -61);
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(4, "A", 80, 7, 2), -62);
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(4, "A", 80, 2, 5), -63);
    EXPECT_EQ(sent(), "");
}

TEST_F(ImpressoraCodigoBarrasTest, StandardQrStoresUtf8WithItsLength) {
    EXPECT_EQ(impressora->ImpressaoQRCode("https://nfce.example/q?p=1|2", 4, 2), 0);
    const std::string bytes = sent();
    // Module size 4 goes out as 04, and level 2 as 0x31, decoded as 'M'. The store command's
    // length, 0x1F = 31, is the 28 data bytes plus 3.
    EXPECT_EQ(printertest::toHex(bytes.substr(0, 24)), "1D286B0300314304"
                                                       "1D286B0300314531"
                                                       "1D286B1F00315030");
    const escpos::Document doc = testsupport::decodeKnown(bytes);
    ASSERT_EQ(doc.qrCodes.size(), 1u);
    EXPECT_EQ(doc.qrCodes[0].data, "https://nfce.example/q?p=1|2");
    EXPECT_EQ(doc.qrCodes[0].moduleSize, 4);
    EXPECT_EQ(doc.qrCodes[0].level, 'M');
    EXPECT_EQ(doc.qrCodes[0].dialect, "standard");

    // 253 bytes plus 3 make 256, so the two length bytes at offset 16 are 00 and 01, low byte
    // first.
    EXPECT_EQ(impressora->ImpressaoQRCode(std::string(253, 'q').c_str(), 6, 4), 0);
    EXPECT_EQ(printertest::toHex(sent().substr(16, 5)), "1D286B0001");
    // Non-ASCII text is stored as its UTF-8 bytes and decodes back unchanged.
    EXPECT_EQ(impressora->ImpressaoQRCode("a\xC3\xA7\xC3\xA3o", 1, 1), 0);
    EXPECT_EQ(testsupport::decodeKnown(sent()).qrCodes.at(0).data, "a\xC3\xA7\xC3\xA3o");

    // Module size 7 gives -51, level 5 gives -52 and empty data gives -53, all before any byte is
    // sent.
    EXPECT_EQ(impressora->ImpressaoQRCode("x", 7, 1), -51);
    EXPECT_EQ(impressora->ImpressaoQRCode("x", 1, 5), -52);
    EXPECT_EQ(impressora->ImpressaoQRCode("", 1, 1), -53);
    EXPECT_EQ(sent(), "");
}

// Models with their own dialects: 3 (QR by GS k 0B), 7 (CODE128 and QR by GS k 'Q'), 9 (no HRI).
class ImpressoraDialetoTest : public TcpFixture {
protected:
    explicit ImpressoraDialetoTest(const std::string& model) : TcpFixture(model) {}
};

class ImpressoraModelo3Test : public ImpressoraDialetoTest {
protected:
    ImpressoraModelo3Test() : ImpressoraDialetoTest("RV-5520") {}
};

class ImpressoraModelo7Test : public ImpressoraDialetoTest {
protected:
    ImpressoraModelo7Test() : ImpressoraDialetoTest("NC-3100") {}
};

class ImpressoraModelo9Test : public ImpressoraDialetoTest {
protected:
    ImpressoraModelo9Test() : ImpressoraDialetoTest("GH500") {}
};

TEST_F(ImpressoraModelo3Test, QrUsesTheModelsOwnForm) {
    EXPECT_EQ(impressora->ImpressaoQRCode("CHAVE123", 5, 3), 0);
    // For this model, module size 5 sits in the first command, the data goes out as plain ASCII
    // ended by a 00 byte, and a line feed follows.
    EXPECT_EQ(sentHex(), "1D6F00050002"
                         "1D6B0B51412C"
                         "4348415645313233"
                         "00"
                         "0A");
    // The closing line feed is logged as an AvancaPapel call, and no success line for
    // ImpressaoQRCode is written.
    const auto messages = log.messages("FUNCAO");
    EXPECT_EQ(messages.back(), "AvancaPapel. RETORNO:0");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "ImpressaoQRCode. RETORNO:0"), 0);
    // A hand-built sequence carrying the single byte "A" checks that the decoder reads this form
    // back with its module size.
    const escpos::Document doc =
        testsupport::decodeKnown(printertest::hexBytes("1D6F00050002 1D6B0B51412C 41 00"));
    EXPECT_EQ(doc.qrCodes.at(0).dialect, "model3");
    EXPECT_EQ(doc.qrCodes.at(0).data, "A");
    EXPECT_EQ(doc.qrCodes.at(0).moduleSize, 5);
}

TEST_F(ImpressoraModelo7Test, BarcodesAreCode128AndQrUsesTheVariantForm) {
    const std::string data = "{C" + kChave;
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(8, data.c_str(), 50, 2, 4), 0);
    // This model sends the "{C" data as its 46 plain characters (length 0x2E), without packing
    // digit pairs.
    EXPECT_EQ(sentHex(), "1D6832"
                         "1D7702"
                         "1D6B492E" +
                             printertest::toHex(data));
    EXPECT_EQ(impressora->ImpressaoQRCode("https://q", 3, 5), 0);
    const std::string bytes = sent();
    // The QR form starts with a line feed before its own command, and success is logged under
    // ImpressaoQRCodeBEMA.
    EXPECT_EQ(printertest::toHex(bytes.substr(0, 10)), "0A"
                                                       "1D6B5100"
                                                       "060E010C00");
    const escpos::Document doc = testsupport::decodeKnown(bytes);
    ASSERT_EQ(doc.qrCodes.size(), 1u);
    EXPECT_EQ(doc.qrCodes[0].dialect, "variant");
    EXPECT_EQ(doc.qrCodes[0].data, "https://q");
    EXPECT_EQ(doc.qrCodes[0].moduleSize, 3);
    EXPECT_EQ(log.messages("FUNCAO").back(), "ImpressaoQRCodeBEMA. RETORNO:0");
    // Empty data is refused after the line feed went out.
    EXPECT_EQ(impressora->ImpressaoQRCode("", 3, 1), -53);
    EXPECT_EQ(sentHex(), "0A");
}

TEST_F(ImpressoraModelo9Test, BarcodesNeverCarryTheReadableText) {
    EXPECT_EQ(impressora->ImpressaoCodigoBarras(2, "789123456789", 50, 2, 4), 0);
    // HRI 4 was asked for, yet the third command carries 00.
    EXPECT_EQ(printertest::toHex(sent().substr(0, 9)), "1D68321D77021D4800");
}

// Every QR form refuses data longer than any QR code holds, before it sends the data.
class ImpressoraQrLongoTest : public TcpFixture, public ::testing::WithParamInterface<const char*> {
protected:
    ImpressoraQrLongoTest() : TcpFixture(GetParam()) {}
};

// 7089 digits is the most a QR code holds in numeric mode. Both 7090 and 70000 give -51 with none
// of the data sent, while 7089 itself is stored whole.
TEST_P(ImpressoraQrLongoTest, DataBeyondWhatAQrCodeHoldsIsRefused) {
    for (const std::size_t tamanho : {std::size_t{7090}, std::size_t{70000}}) {
        EXPECT_EQ(impressora->ImpressaoQRCode(std::string(tamanho, '7').c_str(), 4, 1), -51) << tamanho;
        EXPECT_EQ(sent().find("7777"), std::string::npos);
    }
    const std::string maior(7089, '7');
    EXPECT_EQ(impressora->ImpressaoQRCode(maior.c_str(), 4, 1), 0);
    const escpos::Document doc = testsupport::decodeKnown(sent());
    ASSERT_EQ(doc.qrCodes.size(), 1u);
    EXPECT_EQ(doc.qrCodes[0].data, maior);
}

// Test names take only letters, digits and underscores, so the '-' in model names is dropped,
// turning RV-5520 into RV5520.
INSTANTIATE_TEST_SUITE_P(Dialects, ImpressoraQrLongoTest, ::testing::Values("Z3", "RV-5520", "NC-3100"),
                         [](const auto& info) {
                             std::string nome = info.param;
                             std::erase(nome, '-');
                             return nome;
                         });
