/*
 * Drives PrinterController and RawPrinter through a FakeRawSpooler that logs every spooler call
 * into a shared SpoolerLog and can fail a chosen step. The parameterized test fails one step, or
 * makes the write come up short, then checks the error message, the snackbar event and the exact
 * call log, which shows the cleanup calls that still run after each failure. Other tests show that
 * an empty job opens nothing, that chunks are written once and in order, and that parseXml gives
 * an empty result for unusable XML.
 */
#include "core/receipts/cupom_printer.h"
#include "core/receipts/printer_controller.h"
#include "core/receipts/raw_printer.h"
#include "core/receipts/receipt_error.h"
#include "core/text/xml_parser_service.h"
#include "platform/spooler/fake_raw_spooler.h"
#include "support/fixed_clock.h"
#include "support/recording_navigation.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeRawSpooler;
using testsupport::SpoolerLog;
using Calls = std::vector<std::string>;

// A small receipt, turned into a Plain tree, used both for the print job and for the reference
// bytes.
const char* const kCupom = "<Cupom><infCFe><emit><company>LOJA</company></emit><det><prod><xProd>A</xProd>"
                           "<qCom>1.0000</qCom><vUnCom>2.00</vUnCom><vDesc>0.00</vDesc><vItem>2.00</vItem>"
                           "</prod></det><total><vProd>2.0</vProd><vDesc>0.0</vDesc><vNF>2.0</vNF></total>"
                           "<pgto></pgto></infCFe></Cupom>";

// failing names the step the fake fails ("" for none); calls is the expected log, where a bare
// "write" stands for "write N" with N the receipt's size.
struct StepCase {
    const char* failing;
    bool shortWrite;
    const char* failure; // empty: the job succeeds
    Calls calls;
};

class RawPrinterTest : public ::testing::TestWithParam<StepCase> {};

TEST_P(RawPrinterTest, EndsAndClosesTheJobOnEveryPath) {
    const StepCase& c = GetParam();
    // The receipt is printed with the time it is made, and made again below to compare.
    const testsupport::FixedClock clock{QDateTime(QDate(2026, 12, 14), QTime(10, 30))};
    testsupport::RecordingNavigation navigation;
    auto log = std::make_shared<SpoolerLog>();
    // The controller gets a factory rather than a spooler; every spooler it makes writes to the
    // same log.
    const PrinterController controller(
        [&] { return std::make_unique<FakeRawSpooler>(log, c.failing, c.shortWrite); });
    const auto document = XmlParserService::toTree(QString::fromUtf8(kCupom), XmlParserService::Shape::Plain);
    QString failure;
    try {
        controller.printCustomLayout(document.value);
    } catch (const ReceiptError& error) {
        failure = error.message();
    }
    // An empty expected failure means the job must succeed.
    const bool succeeds = std::string(c.failure).empty();
    EXPECT_EQ(failure.toStdString(), c.failure);
    EXPECT_EQ(navigation.events(), succeeds
                                       ? QStringList{QStringLiteral("snackbar: Cupom impresso com sucesso.")}
                                       : QStringList());
    // The receipt is built again to learn its size and compare the written bytes; the fixed clock
    // keeps both builds equal.
    const QByteArray receipt = CupomPrinter().bufferDanfe(document.value);
    Calls expected = c.calls;
    // Expands the "write" placeholder into the call the fake logs.
    for (std::string& call : expected) {
        if (call == "write")
            call = "write " + std::to_string(receipt.size());
    }
    EXPECT_EQ(log->calls, expected);
    if (succeeds) {
        EXPECT_EQ(QByteArray::fromStdString(log->written), receipt);
    }
}

// The full call sequence: a write failure, a short write, or a failure in endDocument or close all
// still yield it.
const Calls kWholeJob = {"open PRINTER_QUORVEL",
                         "startDocument PRINTER_QUORVEL",
                         "startPage",
                         "write",
                         "endPage",
                         "endDocument",
                         "close"};

// A failed open logs nothing more, a failed startDocument is followed only by close, and a failed
// startPage still runs endPage, endDocument and close.
INSTANTIATE_TEST_SUITE_P(
    Steps, RawPrinterTest,
    ::testing::Values(StepCase{"", false, "", kWholeJob},
                      StepCase{
                          "open", false, "OpenPrint error, status: 0, error: 1801", {"open PRINTER_QUORVEL"}},
                      StepCase{"startDocument",
                               false,
                               "StartDocPrinter error, status: 0, error: 1801",
                               {"open PRINTER_QUORVEL", "startDocument PRINTER_QUORVEL", "close"}},
                      StepCase{"startPage",
                               false,
                               "Erro na impresão, tente novamente",
                               {"open PRINTER_QUORVEL", "startDocument PRINTER_QUORVEL", "startPage",
                                "endPage", "endDocument", "close"}},
                      StepCase{"write", false, "WritePrinter error, status: 0, error: 1801", kWholeJob},
                      StepCase{"", true, "WritePrinter error, status: 1, error: 0", kWholeJob},
                      // The results of ending the page and the document are not used.
                      StepCase{"endDocument", false, "", kWholeJob},
                      StepCase{"close", false, "", kWholeJob}));

// An empty list returns false before the spooler is touched.
TEST(RawPrinterEmptyTest, EmptyJobNeverOpensThePrinter) {
    auto log = std::make_shared<SpoolerLog>();
    RawPrinter printer(QStringLiteral("PRINTER_QUORVEL"), std::make_unique<FakeRawSpooler>(log));
    EXPECT_FALSE(printer.printLines({}));
    EXPECT_TRUE(log->calls.empty());
}

// Two chunks give two writes of 2 bytes each, and the 00 and FF bytes pass through unchanged.
TEST(RawPrinterEmptyTest, WritesEachChunkOnceInOrder) {
    auto log = std::make_shared<SpoolerLog>();
    RawPrinter printer(QStringLiteral("Q"), std::make_unique<FakeRawSpooler>(log));
    EXPECT_TRUE(printer.printLines({QByteArray("ab"), QByteArray("\x00\xff", 2)}));
    EXPECT_EQ(log->written, std::string("ab\x00\xff", 4));
    EXPECT_EQ(log->calls, (Calls{"open Q", "startDocument Q", "startPage", "write 2", "write 2", "endPage",
                                 "endDocument", "close"}));
}

// Incomplete XML, a cancellation root, and a CFe item with no product each give an empty result,
// not an exception.
TEST(PrinterControllerTest, ParseXmlTurnsEveryFailureIntoNothing) {
    EXPECT_FALSE(PrinterController::parseXml(QStringLiteral("<CFe><infCFe>")));
    EXPECT_FALSE(PrinterController::parseXml(QStringLiteral("<CFeCanc/>")));
    EXPECT_FALSE(
        PrinterController::parseXml(QStringLiteral("<CFe><infCFe Id=\"CFe1\"><det/></infCFe></CFe>")));
}

} // namespace
