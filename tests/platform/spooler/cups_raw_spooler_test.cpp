/*
 * Prints through a CUPS scheduler run privately for the whole suite. Its raw queue sends to a fake
 * printer listening on a loopback TCP port. The first test checks that the bytes arrive unchanged
 * and that the job is completed. The second checks that a missing queue fails at open with IPP's
 * not-found status.
 */
#include "core/receipts/raw_printer.h"
#include "core/receipts/receipt_error.h"
#include "platform/raw_spooler.h"
#include "support/wait_until.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/fake_printer.h"

#include <cups/ipp.h>
#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class CupsRawSpoolerTest : public ::testing::Test {
protected:
    // The scheduler and printer are shared by the tests. The printer must be listening before the
    // queue that points at its port is added.
    static void SetUpTestSuite() {
        s_cupsd = new cupsd::PrivateCupsd();
        s_printer = new fakeprinter::FakePrinter();
        s_cupsd->addRawQueue("PRINTER_QUORVEL", s_printer->listenTcp());
    }
    static void TearDownTestSuite() {
        delete s_cupsd;
        delete s_printer;
    }

    static cupsd::PrivateCupsd* s_cupsd;
    static fakeprinter::FakePrinter* s_printer;
};

cupsd::PrivateCupsd* CupsRawSpoolerTest::s_cupsd = nullptr;
fakeprinter::FakePrinter* CupsRawSpoolerTest::s_printer = nullptr;

TEST_F(CupsRawSpoolerTest, OneRawJobReachesThePrinterUnchanged) {
    QByteArray bytes;
    // 2048 bytes hold each value from 0 to 255 eight times, so any byte that is filtered or
    // translated shows up.
    for (int i = 0; i < 2048; ++i)
        bytes.append(static_cast<char>(i % 256)); // every byte value, NUL and ESC included
    RawPrinter printer(QStringLiteral("PRINTER_QUORVEL"), platform::createRawSpooler());
    EXPECT_TRUE(printer.printLines({bytes}));
    const std::vector<std::string> jobs = s_printer->waitForFinishedConnections(1, 20s);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(QByteArray::fromStdString(jobs[0]), bytes);
    // The server marks the job completed once its backend has exited, just after the bytes arrived.
    ASSERT_TRUE(testsupport::waitUntil([] { return s_cupsd->activeJobTitles().empty(); }));
    // The completed job's title is the queue's name.
    EXPECT_EQ(s_cupsd->completedJobTitles(), std::vector<std::string>{"PRINTER_QUORVEL"});
}

TEST_F(CupsRawSpoolerTest, MissingQueueFailsToOpen) {
    RawPrinter printer(QStringLiteral("PRINTER_MISSING"), platform::createRawSpooler());
    try {
        printer.printLines({QByteArray("x")});
        ADD_FAILURE() << "a missing queue printed";
    } catch (const ReceiptError& error) {
        // The open error reports status 0 and the IPP not-found code as its error number.
        EXPECT_EQ(error.message(),
                  QStringLiteral("OpenPrint error, status: 0, error: %1").arg(IPP_STATUS_ERROR_NOT_FOUND));
    }
}

} // namespace
