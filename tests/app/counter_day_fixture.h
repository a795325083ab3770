#pragma once

#include "core/records/sale.h"
#include "core/text/json.h"
#include "support/window_fixture.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/escpos_decoder.h"
#include "tools/fakeprinter/fake_printer.h"
#include "tools/satsim/sat_simulator.h"

#include <QString>

#include <string>
#include <vector>

namespace counterday {

// Everything the counter talks to besides the backend, real and shared by the tests of one
// program: the SAT device simulator, published before the SAT library is first loaded so that
// the library's discovery finds it (the library stays loaded, talking to it, until the program
// ends), and a private cupsd whose raw queue "PRINTER_QUORVEL" sends each job to the fake
// printer over loopback TCP.
struct CounterRig {
    CounterRig();

    // The SAT library stays loaded for the rest of the program, bound to the device it found when
    // first loaded. A device plugged in anew, or a later suite's rig with a device of its own, is
    // found on the first call that misses the old one; that call, which answers nothing, is made
    // here so that no test meets it.
    static void bindSatLibraryAgain();

    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    cupsd::PrivateCupsd cupsd;
    fakeprinter::FakePrinter printer;
};

// The application's window as it opens (800×800) over the backend stand-in and the rig, with
// the current folder at the build's root, where the SAT library lies in dlls/. The clock is
// fixed at the moment the test starts, so "today" is the day the stand-in and the device stamp
// their records with. Every screen a test looks at is saved as <series>_NN_<name>.png, numbered
// in the order taken.
class CounterDayFixture : public testsupport::WindowFixture {
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();

    explicit CounterDayFixture(QString series);

    // Saves the window, after checking that what is on top is whole inside it: no text cut, no
    // button off the window or behind its container's edge.
    void snap(const QString& name);
    // Replaces the text of the line edit `name` with what typing `keys` there gives.
    void type(const QString& name, const QString& keys);
    // What a keyboard-wedge scanner sends: the code's keys, then Enter, to the window.
    void scan(const QString& code);

    // From the login page: signs in with the demo account and chooses company `companyId`;
    // ends on the sales page once it has checked the cashier.
    void signIn(qint64 companyId);
    // From the login page: signed in on the company of "SP" with a cashier opened.
    void openTheCounter();
    // Answers the open-cashier dialog the sales page shows with `digits` typed as the amount,
    // and waits for the new sales page that finds the cashier open.
    void openCashier(const QString& digits);
    // In the payment dialog: types `digits` as the amount and presses the method `methodId`.
    void pay(const QString& digits, int methodId);
    // On the sales page showing: a shampoo scanned into the cart and paid in cash in the payment
    // dialog, ready to finish; false (with a failure) when the page or the dialog does not come.
    bool payAShampoo();
    // Presses "Finalizar venda", then " EMITIR NFE" in the success dialog; returns the sale id.
    qint64 finishAndIssue();
    // On the sales page: a shampoo scanned, paid in cash and finished, then issued from the
    // success dialog; returns the sale id.
    qint64 sellShampooAndIssue();
    // Opens the detail of `saleId` from the sales history.
    void openDetail(qint64 saleId);
    // From the sales history: cancels `saleId` with `reason` typed in its reason dialog.
    void cancelFromHistory(qint64 saleId, const QString& reason);
    // Two sales whose CF-e the device issued while the backend does not hold it, sold from the sales
    // page: the first's report lost (a gateway's 504), its CF-e kept and printed; the second's reply
    // lost with the device gone meanwhile, its session kept, the device plugged in again after. Each
    // outcome is saved with `name`.
    struct LostSales {
        qint64 reportLost = 0;
        qint64 replyLost = 0;
        Json reportLostKey; // the access key the first sale's lost report carried
    };
    LostSales sellWithTheReportThenTheReplyLost(const QString& name);
    // " EMITIR NFE" in each one's detail (saved with `name`): the device issues nothing more, each
    // sale is reported once with the CF-e kept in its file (the first under the key its lost report
    // carried), its receipt printed, and the second's session is gone.
    void issueEachFromItsDetail(const LostSales& sales, const QString& name);
    // How many sales (EnviarDadosVenda requests) have reached the SAT device.
    static std::size_t saleRequestsAtTheDevice();
    // How many cancellations (CancelarUltimaVenda requests) have reached the SAT device.
    static std::size_t cancellationsAtTheDevice();

    // The receipts the fake printer has received, decoded, once there are `count` of them.
    std::vector<escpos::Document> receipts(std::size_t count);
    Sale fetchSale(qint64 saleId);
    std::string appDataFile(const std::string& name) const;
    bool appDataFileExists(const std::string& name) const;
    // The names of the files of the application-data folder set aside that hold `content`.
    std::vector<std::string> setAsideHolding(const std::string& content) const;
    QString snackbar() const;

    static CounterRig* rig;

private:
    void expectWhollyShown(const QString& screen);

    QString m_series;
    int m_shots = 0;
};

} // namespace counterday
