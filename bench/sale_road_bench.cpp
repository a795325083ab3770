// The client's part of a sale in "SP", from "Finalizar venda" in the payment dialog to the fiscal
// receipt handed to the print spooler as one RAW job: the sale posted to the backend stand-in and
// fetched back with the product list, the CF-e built and sent through the real SAT library to the
// device simulator, the issue reported, the receipt laid out and handed to a private cupsd's queue
// "PRINTER_QUORVEL". The stand-ins answer at once; the screens' fixed delays (the success dialog's
// two seconds before a new sales page) wait on a manual scheduler that never moves. Each run is
// one road; the median of 30 is reported, with the slowest.
//
// The cashier already holds 1 sale, or 1,000 (each with its CF-e, as the backend lists it), all but
// the first sold by other workstations, so the first sale of the run learns what came before it
// from the cashier's list. Each run also reports the longest time the window's thread was held
// (the SAT library's call holds it by design) and the bytes of the answers it was sent.
#include "app/navigator.h"
#include "app/views/sales/cart.h"
#include "app/views/sales/sales_modal.h"
#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/records/company.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/session/storage_service.h"
#include "platform/raw_spooler.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/manual_scheduler.h"
#include "support/thread_hold_probe.h"
#include "tools/backend/backend_server.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/fake_printer.h"
#include "tools/satsim/sat_simulator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

// The operating system's spooler, counting the documents handed to it whole: the road ends
// there. (Its snackbar waits behind the others on the scheduler, which never moves here.)
class CountingSpooler final : public platform::RawSpooler {
public:
    explicit CountingSpooler(int& handed) : m_handed(handed) {}

    int openPrinter(const std::string& name) override { return m_spooler->openPrinter(name); }
    std::uint32_t startDocument(const std::string& documentName) override {
        return m_spooler->startDocument(documentName);
    }
    int startPage() override { return m_spooler->startPage(); }
    int write(const unsigned char* data, std::uint32_t size, std::uint32_t& written) override {
        return m_spooler->write(data, size, written);
    }
    int endPage() override { return m_spooler->endPage(); }
    int endDocument() override {
        const int ended = m_spooler->endDocument();
        m_handed += ended > 0;
        return ended;
    }
    int closePrinter() override { return m_spooler->closePrinter(); }
    unsigned long lastError() const override { return m_spooler->lastError(); }

private:
    std::unique_ptr<platform::RawSpooler> m_spooler = platform::createRawSpooler();
    int& m_handed;
};

// Turns the event loop until `done` holds; false after ten seconds.
template <class Condition> bool turnUntil(Condition done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// Everything the road talks to, and a session signed in on company 1 ("SP") with an open
// cashier. The SAT simulator is published before the library is first loaded, so that the
// library's discovery finds it.
struct Counter {
    Counter() : simulator(std::filesystem::path(folder.path().toStdString()) / "sat") {
        setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
        setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
        qputenv("QUORVEL_APPDATA_DIR", folder.filePath(QStringLiteral("appdata")).toUtf8());
        cupsd.addRawQueue("PRINTER_QUORVEL", printer.listenTcp());
        backend.start();
        AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(backend.baseUrl()));
        store::openSessionStore(folder.path(), std::make_shared<testsupport::FakeSecretStore>());
        routes::Navigation::install(navigator);
        navigator->push(new QWidget); // the page the dialogs stand over
        navigator->resize(800, 800);
        navigator->show();
        SalesController::setReceiptSpoolers([this] { return std::make_unique<CountingSpooler>(receipts); });
        signIn();
    }
    ~Counter() {
        SalesController::setReceiptSpoolers(nullptr);
        routes::Navigation::install(nullptr);
        AppSettings::clearOverrides();
    }

    void signIn() {
        auto signedIn =
            ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"));
        turnUntil([&] { return signedIn.isFinished(); });
        Json company = backend.withData([](standin::BackendData& data) {
            for (auto& [token, session] : data.sessions)
                session.companyId = 1;
            return *standin::BackendData::byId(data.companies, 1);
        });
        company["auto_issue"] = true;
        StorageService::storage().write(StorageService::kCompanyId, 1);
        StorageService::storage().write(StorageService::kCompany,
                                        store::StoreValue::fromRecord(Company::fromJson(company)));
    }

    // A cashier of its own, the one open (the stand-in keeps one), holding `held` sales: one this
    // road makes, then copies of it, numbered after it as sales of other workstations. False when
    // the road does not reach the printer.
    bool openCashierHolding(int held) {
        cashierId = backend.withData([](standin::BackendData& data) {
            for (Json& cashier : data.cashiers)
                cashier["status"] = "CLOSED";
            const long long id = data.newId();
            data.cashiers.push_back({{"id", id}, {"status", "OPEN"}, {"start_amount", "150.00"}});
            return id;
        });
        QAbstractButton* finish = readyToFinish();
        if (!finish)
            return false;
        finish->click();
        const int handed = receipts;
        const bool printed = turnUntil([&] { return receipts > handed; });
        navigator->popToFirst();
        backend.withData([held](standin::BackendData& data) {
            const Json made = data.sales.back();
            for (int copy = 1; copy < held; ++copy) {
                Json same = made;
                same["id"] = data.newSaleId();
                data.sales.push_back(std::move(same));
            }
        });
        return printed;
    }

    // The payment dialog of a cart of three products, paid in cash, ready to finish.
    QAbstractButton* readyToFinish() {
        sales::Cart cart;
        cart.add(QStringLiteral("Shampoo Hidratante 300ml"), 2, 32.9, 1, sales::CartRow::kProduct, 0, 12,
                 false);
        cart.add(QStringLiteral("Condicionador 300ml"), 1, 29.9, 2, sales::CartRow::kProduct, 0, 8, false);
        cart.add(QStringLiteral("Queijo Minas Frescal"), 0.75, 49.9, 3, sales::CartRow::kProduct, 0, 3.5,
                 true);
        sales::SalesModal::show({}, cart.rows(), 1, 1, cashierId, std::nullopt);
        QWidget* dialog = navigator->topWidget();
        QAbstractButton* cash = nullptr;
        turnUntil([&] {
            cash = dialog->findChild<QAbstractButton*>(QStringLiteral("paymentMethod1"));
            return cash != nullptr;
        });
        if (!cash)
            return nullptr;
        cash->click();
        return dialog->findChild<QAbstractButton*>(QStringLiteral("finishSaleButton"));
    }

    QTemporaryDir folder;
    satsim::SatSimulator simulator;
    fakeprinter::FakePrinter printer;
    cupsd::PrivateCupsd cupsd;
    standin::BackendServer backend;
    testsupport::ManualScheduler scheduler;
    // A window lives as long as the application: it is left to the end of the program.
    routes::Navigator* navigator = new routes::Navigator;
    qint64 cashierId = 0;
    int receipts = 0; // handed to the spooler
};

double maxOf(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

void BM_FinishedSaleToItsReceiptAtTheSpooler(benchmark::State& state) {
    static Counter counter;
    static testsupport::ThreadHoldProbe probe;
    static int cashierHolds = 0;
    if (cashierHolds != state.range(0)) {
        cashierHolds = static_cast<int>(state.range(0));
        if (!counter.openCashierHolding(cashierHolds)) {
            state.SkipWithError("the cashier's first sale did not reach the printer");
            return;
        }
    }
    double longestBlockMs = 0;
    std::size_t answered = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QAbstractButton* finish = counter.readyToFinish();
        if (!finish || !finish->isEnabled()) {
            state.SkipWithError("the payment dialog cannot finish");
            break;
        }
        const std::size_t answeredBefore = counter.backend.answeredBytes();
        probe.restart();
        state.ResumeTiming();

        finish->click();
        const int handed = counter.receipts;
        const bool printed = turnUntil([&] { return counter.receipts > handed; });

        state.PauseTiming();
        longestBlockMs = probe.longest().count();
        answered = counter.backend.answeredBytes() - answeredBefore;
        if (!printed) {
            state.SkipWithError(("no receipt: " + counter.navigator->snackbarText().toStdString()).c_str());
            break;
        }
        counter.navigator->popToFirst();
        state.ResumeTiming();
    }
    state.counters["longest_block_ms"] = longestBlockMs;
    state.counters["answered_KiB"] = static_cast<double>(answered) / 1024;
    state.SetLabel(std::to_string(counter.printer.finishedConnections().size()) + " receipts at the printer");
}

BENCHMARK(BM_FinishedSaleToItsReceiptAtTheSpooler)
    ->ArgName("sales_in_the_cashier")
    ->Arg(1)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(30)
    ->ComputeStatistics("max", maxOf)
    ->ReportAggregatesOnly(true);

} // namespace
