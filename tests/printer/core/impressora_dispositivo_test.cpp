/*
 * Checks the device commands of Impressora over TcpFixture's TCP link to a fake printer: drawer
 * pulses, beeps, stored images, raw DirectIO, identification and status queries. A case table
 * pairs each call with its return code and the exact hex it should send, read back through sentHex
 * after every call, so each refusal can be seen to send nothing. Queries wait for the printer's
 * answer. The fake's modes make it silent, answer in pieces or drop the link, and the silent and
 * dropped cases give -81.
 */
#include "printer/core/tcp_fixture.h"
#include "support/decode_known.h"

#include <QElapsedTimer>

namespace {

class ImpressoraDispositivoTest : public TcpFixture {};

} // namespace

TEST_F(ImpressoraDispositivoTest, DrawerBuzzerAndStoredImageSendTheirBytes) {
    struct Case {
        std::function<int()> call;
        int expected;
        const char* hex;
    };
    // AbreGaveta sends pin 1 as 0x31 and off time 200 as 0xC8. Pin 2 gives -121, and times of 256
    // or -1, outside one byte, give -122. For SinalSonoro, 26 as the last value gives -112 and 64
    // as the first gives -111. ImprimeImagemMemoria wants a two-character key, so a one-character
    // or null key gives -131, and a scale of 3 gives -132.
    const std::vector<Case> cases{
        {[&] { return impressora->AbreGavetaTorvin(); }, 0, "1B70306464"},
        {[&] { return impressora->AbreGaveta(1, 0, 200); }, 0, "1B703100C8"},
        {[&] { return impressora->AbreGaveta(2, 0, 0); }, -121, ""},
        {[&] { return impressora->AbreGaveta(0, 256, 0); }, -122, ""},
        {[&] { return impressora->AbreGaveta(0, 0, -1); }, -122, ""},
        {[&] { return impressora->SinalSonoro(3, 5, 5); }, 0, "1B284105006164030505"},
        {[&] { return impressora->SinalSonoro(3, 5, 26); }, -112, ""},
        {[&] { return impressora->SinalSonoro(64, 5, 5); }, -111, ""},
        {[&] { return impressora->ImprimeImagemMemoria("01", 2); }, 0,
         "1D284C060030453031"
         "0202"},
        {[&] { return impressora->ImprimeImagemMemoria("0", 1); }, -131, ""},
        {[&] { return impressora->ImprimeImagemMemoria(nullptr, 1); }, -131, ""},
        {[&] { return impressora->ImprimeImagemMemoria("01", 3); }, -132, ""},
    };
    for (const auto& c : cases) {
        // The hex goes with a failure so the case can be told apart, and an empty expectation
        // proves a refused call sent nothing.
        EXPECT_EQ(c.call(), c.expected) << c.hex;
        EXPECT_EQ(sentHex(), c.hex);
    }
    const auto messages = log.messages("FUNCAO");
    for (const char* line :
         {"AbreGaveta. PARAMETROS:1,0,200", "AbreGaveta. RETORNO:0", "SinalSonoro. RETORNO:0",
          "ImprimeImagemMemoria. PARAMETROS:01,2", "AbreGavetaTorvin. RETORNO:0"})
        EXPECT_NE(std::find(messages.begin(), messages.end(), line), messages.end()) << line;
    const escpos::Document doc = testsupport::decodeKnown(
        printertest::hexBytes("1B703100C8 1B284105006164030505 1D284C0600304530310202"));
    ASSERT_EQ(doc.drawerPulses.size(), 1u);
    EXPECT_EQ(doc.drawerPulses[0].pin, 1);
    EXPECT_EQ(doc.drawerPulses[0].offTime, 200);
    ASSERT_EQ(doc.beeps.size(), 1u);
    EXPECT_EQ(doc.beeps[0].count, 3);
    EXPECT_EQ(doc.storedImages, std::vector<std::string>{"01"});
}

TEST_F(ImpressoraDispositivoTest, DirectIoSendsRawBytesAndReturnsTheAnswer) {
    printer.addRule({"PING", "PONG", {}});
    // The command carries a trailing NUL and is passed as 5 bytes, so the length argument, not a
    // terminator, decides what goes out.
    const std::string command = std::string("PING\0", 5);
    unsigned char answer[8] = {};
    int size = 8;
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>(command.data()), 5, answer, &size),
              0);
    // The answer is copied into the buffer, and size is set to the number of bytes received.
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(answer), 4), "PONG");
    EXPECT_EQ(sent(), command);
    // A smaller buffer gets the first bytes only.
    size = 2;
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("PING"), 4, answer, &size), 0);
    EXPECT_EQ(size, 2);
    // No answer wanted: the command still goes out.
    size = 0;
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("xyz"), 3, answer, &size), -9999);
    // sent() still holds the PING of the previous call, so its first four bytes are skipped.
    EXPECT_EQ(sent().substr(4), "xyz");
    // Bad pointers and sizes write nothing.
    size = 4;
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("xyz"), 3, answer, nullptr), -9999);
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("xyz"), -1, answer, &size), -9999);
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("xyz"), 3, nullptr, &size), -9999);
    EXPECT_EQ(sent(), "");
    // DirectIO writes no FUNCAO lines in any of these calls, successful or not.
    EXPECT_TRUE(log.messages("FUNCAO").empty());
}

TEST_F(ImpressoraDispositivoTest, SilentPrinterGivesMinus81WithinTheBudget) {
    printer.setMode(fakeprinter::Mode::Silent);
    unsigned char answer[4];
    int size = 4;
    QElapsedTimer clock;
    clock.start();
    // Each of the three queries waits about 1.5 s for an answer, so the whole run falls between
    // 4.4 s and 5.1 s. The answer size is reset to 0, and the identification text is the code
    // itself.
    EXPECT_EQ(impressora->DirectIO(reinterpret_cast<const unsigned char*>("?"), 1, answer, &size), -81);
    EXPECT_EQ(size, 0);
    char* id = impressora->IdImpressora(3);
    EXPECT_STREQ(id, "-81");
    delete[] id;
    EXPECT_EQ(impressora->StatusImpressora(2), -81);
    EXPECT_LT(clock.elapsed(), 3 * 1500 + 600);
    EXPECT_GE(clock.elapsed(), 3 * 1500 - 100);
    EXPECT_EQ(log.messages("FUNCAO").back(), "StatusImpressora. RETORNO:-81");
}

TEST_F(ImpressoraDispositivoTest, IdentificationAnswersTheQueriedText) {
    struct Case {
        int param;
        const char* query;
        const char* answer;
    };
    // Parameters 2 to 5 send the query ending in 0x41 to 0x44 and return the answer text as
    // received, leading underscore included.
    for (const Case& c : {Case{2, "1D4941", "_1.00.07"}, Case{3, "1D4942", "_ORN"}, Case{4, "1D4943", "_Z3"},
                          Case{5, "1D4944", "_SN000123"}}) {
        char* id = impressora->IdImpressora(c.param);
        EXPECT_STREQ(id, c.answer);
        delete[] id;
        EXPECT_EQ(sentHex(), c.query);
    }
    // An unknown parameter gives "-402", sends nothing, and logs its parameters but no result
    // line.
    char* refused = impressora->IdImpressora(7);
    EXPECT_STREQ(refused, "-402");
    delete[] refused;
    EXPECT_EQ(sent(), "");
    const auto messages = log.messages("FUNCAO");
    EXPECT_NE(std::find(messages.begin(), messages.end(), "IdImpressora. RETORNO:_ORN"), messages.end());
    EXPECT_EQ(messages.back(), "IdImpressora. PARAMETROS:7");
}

TEST_F(ImpressoraDispositivoTest, AnswerInPiecesIsTakenAsItArrives) {
    printer.setMode(fakeprinter::Mode::Pieces);
    // One status byte needs no more than its first piece.
    printer.setStatus(4, "\x72");
    EXPECT_EQ(impressora->StatusImpressora(3), 7);
}

TEST_F(ImpressoraDispositivoTest, StatusQueriesMapTheAnswerByte) {
    struct Case {
        int n;
        std::string answer;
        int param;
        int expected;
    };
    // Each case gives the status number the fake answers for, the byte it answers, the
    // StatusImpressora parameter and the value expected. Parameters 1, 2 and 3 query status 1, 2
    // and 4, and each maps the byte to its own set of codes.
    const std::vector<Case> cases{{1, "\x12", 1, 1}, {1, "\x16", 1, 2}, {2, "\x16", 2, 3}, {2, "\x12", 2, 4},
                                  {4, "\x1E", 3, 6}, {4, "\x72", 3, 7}, {4, "\x12", 3, 5}};
    for (const auto& c : cases) {
        printer.setStatus(c.n, c.answer);
        EXPECT_EQ(impressora->StatusImpressora(c.param), c.expected) << c.param;
        // Every query is the same five-byte prefix followed by the status number.
        EXPECT_EQ(sentHex(), "1D61001004" + printertest::toHex(std::string(1, static_cast<char>(c.n))));
    }
    // Parameter 4 gives -126 with a result line, while 0 and 6 give -127 with only the parameters
    // line. None of these sends a byte.
    EXPECT_EQ(impressora->StatusImpressora(4), -126);
    EXPECT_EQ(log.messages("FUNCAO").back(), "StatusImpressora. RETORNO:-126");
    EXPECT_EQ(impressora->StatusImpressora(0), -127);
    EXPECT_EQ(impressora->StatusImpressora(6), -127);
    EXPECT_EQ(log.messages("FUNCAO").back(), "StatusImpressora. PARAMETROS:6");
    EXPECT_EQ(sent(), "");
}

TEST_F(ImpressoraDispositivoTest, CombinedStatusAddsTheFlags) {
    printer.setStatus(1, "\x16");
    printer.setStatus(2, "\x16");
    printer.setStatus(4, "\x72");
    // Parameter 5 queries status 1, 2 and 4 in one call, in that order, and logs only the summed
    // result.
    EXPECT_EQ(impressora->StatusImpressora(5), 14);
    EXPECT_EQ(sentHex(), "1D61001004011D61001004021D6100100404");
    EXPECT_EQ(log.messages("FUNCAO").back(), "StatusImpressora. RETORNO:14");
}

TEST_F(ImpressoraDispositivoTest, PrinterDroppingTheLinkOnAQueryLeavesItClosed) {
    printer.setMode(fakeprinter::Mode::DropOnQuery);
    QElapsedTimer clock;
    clock.start();
    // The link drops instead of an answer, so the call fails well within the silent-case wait, and
    // the object counts as closed afterwards.
    EXPECT_EQ(impressora->StatusImpressora(2), -81);
    EXPECT_LT(clock.elapsed(), 1600);
    EXPECT_TRUE(impressora->conexaoFechada());
    EXPECT_EQ(impressora->ImpressaoTexto("x", 0, 0, 0), -4);
}
