/*
 * Checks AbreConexaoImpressora and FechaConexaoImpressora against fake printers on loopback TCP
 * and on a pseudo-terminal. Opening sends the model query 1D4943 and compares the answer with the
 * requested model. A bad argument, a refused link, or a wrong or late answer leaves the object
 * closed. While closed, the other commands return -4. The FUNCAO log gets a PARAMETROS line with
 * the arguments upper-cased and, for most outcomes, a RETORNO line. Each test holds a
 * PrinterLogFolder whose messages it reads back.
 */
#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "support/refusing_port.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

using fakeprinter::FakePrinter;

namespace {

// One open attempt: the model the fake printer reports, the model asked for, and the code
// AbreConexaoImpressora should return.
struct ModelCase {
    const char* printerModel;
    const char* askedModel;
    int expected;
};

class ImpressoraConexaoTest : public ::testing::TestWithParam<ModelCase> {
protected:
    printertest::PrinterLogFolder log;
};

} // namespace

TEST_P(ImpressoraConexaoTest, ModelCheckDecidesTheOpen) {
    const ModelCase& c = GetParam();
    FakePrinter printer(c.printerModel);
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    // Type 3 is a TCP open at the address and port. On any failure, the link must end closed, and
    // the fake printer sees its peer go away.
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, c.askedModel, "127.0.0.1", port), c.expected);
    EXPECT_EQ(impressora.conexaoFechada(), c.expected != 0);
    if (c.expected != 0) {
        EXPECT_TRUE(printer.waitForPeerClose());
    }
}

// Matching ignores case. Asking W17 of a W17MAX printer passes, but asking W17MAX of a W17 gives
// -3, as does a different known model. An unrecognised reported model gives -5.
INSTANTIATE_TEST_SUITE_P(Models, ImpressoraConexaoTest,
                         ::testing::Values(ModelCase{"Z3", "Z3", 0}, ModelCase{"Z3", "z3", 0},
                                           ModelCase{"W17MAX", "W17", 0}, ModelCase{"W17", "W17MAX", -3},
                                           ModelCase{"RV-5520", "Z3", -3},
                                           ModelCase{"PL096-30", "PL096-30", 0},
                                           ModelCase{"UNKNOWN-1", "Z3", -5}));

TEST(ImpressoraOpenTest, SilentPrinterGivesMinus5AndTheSocketIsClosed) {
    printertest::PrinterLogFolder log;
    FakePrinter printer("Z3");
    printer.setMode(fakeprinter::Mode::Silent);
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    QElapsedTimer clock;
    clock.start();
    // The silent printer never answers the model query, so the open gives up in less than 1.5 s
    // and closes the socket, and later commands see -4.
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), -5);
    EXPECT_LT(clock.elapsed(), 1500);
    EXPECT_TRUE(printer.waitForPeerClose());
    EXPECT_EQ(printertest::toHex(printer.received()), "1D4943");
    EXPECT_EQ(impressora.ImpressaoTexto("x", 0, 0, 0), -4);
}

TEST(ImpressoraOpenTest, RefusedArgumentsAndLinksGiveTheirCodes) {
    printertest::PrinterLogFolder log;
    orn::Impressora impressora;
    // Types 4 and 0 give -2, a model with a trailing space gives -3, ports 65536 and -1 give -31,
    // and a serial open at 14400 gives -11.
    EXPECT_EQ(impressora.AbreConexaoImpressora(4, "Z3", "127.0.0.1", 9100), -2);
    EXPECT_EQ(impressora.AbreConexaoImpressora(0, "Z3", "127.0.0.1", 9100), -2);
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3 ", "127.0.0.1", 9100), -3);
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", 65536), -31);
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", -1), -31);
    EXPECT_EQ(impressora.AbreConexaoImpressora(2, "Z3", "/dev/ttyS0", 14400), -11);
    // A refused connection is an error, never the 0 of success.
    const testsupport::RefusingPort refusing;
    // -32 is for a TCP link the other side refuses, and -12 is for a serial device that does not
    // exist.
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", refusing.port()), -32);
    EXPECT_EQ(impressora.AbreConexaoImpressora(2, "Z3", "/dev/no-such-port", 9600), -12);
    const auto messages = log.messages("FUNCAO");
    EXPECT_EQ(messages.front(), "AbreConexaoImpressora. PARAMETROS:4,Z3,127.0.0.1,9100");
    EXPECT_EQ(messages.at(1), "AbreConexaoImpressora. RETORNO:-2");
    // -11 has no result line: the serial refusal is followed directly by the next open.
    const auto at = std::find(messages.begin(), messages.end(),
                              "AbreConexaoImpressora. PARAMETROS:2,Z3,/DEV/TTYS0,14400");
    ASSERT_NE(at, messages.end());
    // The line is matched by prefix with rfind at 0, because the refusing port's number varies.
    EXPECT_EQ((at + 1)->rfind("AbreConexaoImpressora. PARAMETROS:3,Z3,127.0.0.1,", 0), 0u);
}

TEST(ImpressoraOpenTest, SecondOpenIsRefusedAndCloseTwiceGivesMinus4) {
    printertest::PrinterLogFolder log;
    FakePrinter printer("Z3");
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    ASSERT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), 0);
    // A second open on an open object gives -6 and leaves the first link working, as the
    // initialisation that follows succeeds.
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), -6);
    EXPECT_EQ(impressora.InicializaImpressora(), 0);
    EXPECT_EQ(impressora.FechaConexaoImpressora(), 0);
    EXPECT_TRUE(printer.waitForPeerClose());
    // Closing again returns -4 and logs no second success line.
    EXPECT_EQ(impressora.FechaConexaoImpressora(), -4);
    const auto messages = log.messages("FUNCAO");
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "FechaConexaoImpressora. RETORNO:0"), 1);
    EXPECT_EQ(std::count(messages.begin(), messages.end(), "AbreConexaoImpressora. RETORNO:-6"), 1);
}

TEST(ImpressoraOpenTest, LinkDroppedByThePrinterCountsAsClosed) {
    printertest::PrinterLogFolder log;
    FakePrinter printer("Z3");
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    ASSERT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), 0);
    // Once the printer drops its end, the next write fails with -4 and the object counts as
    // closed, so close itself also gives -4.
    printer.dropLink();
    EXPECT_EQ(impressora.ImpressaoTexto("lost", 0, 0, 0), -4);
    EXPECT_EQ(impressora.FechaConexaoImpressora(), -4);
    // A new open works at once.
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), 0);
}

TEST(ImpressoraOpenTest, EveryCommandAnswersMinus4BeforeAnyOpen) {
    printertest::PrinterLogFolder log;
    orn::Impressora impressora;
    EXPECT_EQ(impressora.InicializaImpressora(), -4);
    EXPECT_EQ(impressora.ImpressaoTexto("a", 0, 0, 0), -4);
    EXPECT_EQ(impressora.EspacamentoEntreLinhas(30), -4);
    EXPECT_EQ(impressora.ImpressaoQRCode("a", 4, 2), -4);
    EXPECT_EQ(impressora.ModoPagina(), -4);
    EXPECT_EQ(impressora.StatusImpressora(1), -4);
    int size = 4;
    unsigned char answer[4];
    EXPECT_EQ(impressora.DirectIO(reinterpret_cast<const unsigned char*>("a"), 1, answer, &size), -4);
    // IdImpressora returns the code as text in an array the caller frees with delete[].
    char* id = impressora.IdImpressora(1);
    EXPECT_STREQ(id, "-4");
    delete[] id;
    EXPECT_FALSE(impressora.pageMode());
}

TEST(ImpressoraOpenTest, SerialPortIsOpenedAsWrittenAndLoggedUpperCased) {
    printertest::PrinterLogFolder log;
    FakePrinter printer("Z3");
    const std::string path = printer.openPty();
    orn::Impressora impressora;
    // Type 2 opens the pty path at 9600 baud, and the lower-case model still matches.
    ASSERT_EQ(impressora.AbreConexaoImpressora(2, "z3", path.c_str(), 9600), 0);
    // The bytes taken include the model query sent during the open, so SentBytes holds everything
    // from the start of the link.
    printertest::SentBytes sent(printer, log);
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
    // The logged path is upper-cased, while the device itself was opened under its real name.
    EXPECT_EQ(log.messages("FUNCAO").front(), "AbreConexaoImpressora. PARAMETROS:2,Z3," + upper + ",9600");
    EXPECT_EQ(impressora.AvancaPapel(1), 0);
    EXPECT_EQ(printertest::toHex(sent.take()), "1D4943"
                                               "0A");
    EXPECT_EQ(impressora.FechaConexaoImpressora(), 0);
    EXPECT_TRUE(impressora.conexaoFechada());
}

TEST(ImpressoraOpenTest, ModelAnswerLaterThan750MsCountsAsSilence) {
    printertest::PrinterLogFolder log;
    FakePrinter printer("Z3");
    // The fake answers the model query correctly but only after 900 ms, past the 750 ms the open
    // waits, so this counts as no answer.
    printer.addRule({"\x1D\x49\x43", std::string("_Z3\0", 4), std::chrono::milliseconds(900)});
    const int port = printer.listenTcp();
    orn::Impressora impressora;
    EXPECT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), -5);
    EXPECT_TRUE(printer.waitForPeerClose());
}
