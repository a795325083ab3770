#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/receipts/custom_printer.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/records/service.h"
#include "core/runtime/app_settings.h"
#include "core/session/record_adapters.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "platform/spooler/fake_raw_spooler.h"
#include "support/await_answer.h"
#include "support/decode_known.h"
#include "support/fixed_clock.h"
#include "support/manual_scheduler.h"
#include "support/recording_navigation.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "tools/backend/backend_server.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/fake_printer.h"

#include <cups/ipp.h>
#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using namespace std::chrono_literals;
using Origin = SalesController::PrintOrigin;
using testsupport::await;

// A successful print shows both snackbars, this one first, as the expectations below list them.
const QString kPrintedJob = QStringLiteral("snackbar: Cupom impresso com sucesso.");
const QString kPrintedCommand = QStringLiteral("snackbar: Cupom Fiscal impresso com sucesso.");

// The backend stand-in with a signed-in session, a private cupsd whose queue
// "PRINTER_QUORVEL" sends to a loopback printer, and the application's navigation recorded.
class SalesControllerPrintTest : public ::testing::Test {
protected:
    // Runs once per suite, so the adapters are registered once on the singleton store and one
    // cupsd serves every test.
    static void SetUpTestSuite() {
        registerRecordAdapters(store::LocalStore::instance());
        s_cupsd = new cupsd::PrivateCupsd();
    }
    static void TearDownTestSuite() { delete s_cupsd; }

    // The server starts before its URL is read into the override, and the store is opened before
    // the sign-in.
    void SetUp() override {
        m_server.start();
        AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(m_server.baseUrl()));
        store::LocalStore::instance().init(QString::fromStdString(m_folder.path().string()),
                                           std::make_shared<testsupport::FakeSecretStore>());
        store::LocalStore::instance().openBox(StorageService::kBoxName);
        ASSERT_TRUE(
            await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")))
                .ok());
        // Registered in every SetUp because one test removes the queue from the shared daemon.
        s_cupsd->addRawQueue("PRINTER_QUORVEL", m_printer.listenTcp());
    }

    void TearDown() override {
        store::LocalStore::instance().close();
        AppSettings::clearOverrides();
        m_server.stop();
    }

    // A sale of the demo data whose NFC-e the backend has issued, as the client reads it back.
    Sale issuedSale() {
        // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
        // void; on failure the sale is still returned.
        const ApiResult<Json> issued = await(ApiService::sendDanfe(kSaleId));
        EXPECT_TRUE(issued.ok()) << issued.error().message.toStdString();
        const ApiResult<Sale> sale = await(ApiService::getSale(kSaleId));
        EXPECT_TRUE(sale.ok()) << sale.error().message.toStdString();
        return sale.value();
    }

    static cupsd::PrivateCupsd* s_cupsd;
    standin::BackendData m_data = standin::BackendData::demo();
    // The demo's first sale holds a product and a service.
    const qint64 kSaleId = m_data.sales.at(0).at("id").get<qint64>();
    standin::BackendServer m_server{m_data};
    testsupport::TempFolder m_folder;
    fakeprinter::FakePrinter m_printer;
    testsupport::RecordingNavigation m_navigation;
    testsupport::FixedClock m_clock{QDateTime(QDate(2024, 6, 5), QTime(15, 4, 5))};
};

// Stays null until SetUpTestSuite creates the daemon.
cupsd::PrivateCupsd* SalesControllerPrintTest::s_cupsd = nullptr;

TEST_F(SalesControllerPrintTest, PrintCfeSendsTheStoredNfceAsOneJobThroughCups) {
    const Sale sale = issuedSale();
    SalesController controller;
    // From SaleDetail, the controller first navigates "back", then shows the two snackbars.
    controller.printCfe(sale, Origin::SaleDetail);
    EXPECT_EQ(m_navigation.events(), (QStringList{QStringLiteral("back"), kPrintedJob, kPrintedCommand}));

    // Waits up to 20 s; exactly one finished connection shows that the receipt went out as a
    // single job.
    const std::vector<std::string> jobs = m_printer.waitForFinishedConnections(1, 20s);
    ASSERT_EQ(jobs.size(), 1u);
    // The expected bytes come from the same CustomPrinter fed the parsed stored XML, so the job
    // must match them byte for byte.
    const QByteArray expected =
        CustomPrinter().bufferDanfe(*PrinterController::parseXml(*sale.authorization_xml));
    EXPECT_EQ(QByteArray::fromStdString(jobs[0]), expected);
    EXPECT_NE(testsupport::decodeKnown(jobs[0]).text().find("Nota Fiscal Eletronica - NFC-E"),
              std::string::npos);
}

// Without the queue, opening the print fails with IPP's not-found status, which appears in the
// message. FiscalIssue shows no "back".
TEST_F(SalesControllerPrintTest, PrintCfeWithoutTheQueueShowsTheOpenFailure) {
    const Sale sale = issuedSale();
    s_cupsd->removeQueue("PRINTER_QUORVEL");
    SalesController controller;
    controller.printCfe(sale, Origin::FiscalIssue);
    EXPECT_EQ(
        m_navigation.events(),
        QStringList{QStringLiteral("snackbar: Erro ao imprimir Cupom Fiscal: OpenPrint error, status: 0, "
                                   "error: %1")
                        .arg(IPP_STATUS_ERROR_NOT_FOUND)});
}

TEST_F(SalesControllerPrintTest, PrintCfeWriteFailureClosesThePrinter) {
    auto log = std::make_shared<testsupport::SpoolerLog>();
    // Every spooler now fails on "write". The factory is reset to nullptr below so later tests get
    // the real spooler.
    SalesController::setReceiptSpoolers(
        [&] { return std::make_unique<testsupport::FakeRawSpooler>(log, "write"); });
    SalesController controller;
    controller.printCfe(issuedSale(), Origin::FiscalIssue);
    SalesController::setReceiptSpoolers(nullptr);
    EXPECT_EQ(
        m_navigation.events(),
        QStringList{QStringLiteral("snackbar: Erro ao imprimir Cupom Fiscal: WritePrinter error, status: 0, "
                                   "error: %1")
                        .arg(testsupport::FakeRawSpooler::kError)});
    ASSERT_FALSE(log->calls.empty());
    // After the failed write, the printer is still closed last.
    EXPECT_EQ(log->calls.back(), "close");
}

TEST_F(SalesControllerPrintTest, PrintCfeOfDocumentsItCannotPrint) {
    ASSERT_TRUE(
        testsupport::waitUntil([] { return s_cupsd->activeJobTitles().empty(); })); // earlier tests' jobs
    const std::size_t printedBefore = s_cupsd->completedJobTitles().size();
    SalesController controller;
    Sale sale = issuedSale();
    const QString stored = *sale.authorization_xml;
    // Cases: a truncated document, a second root, an undefined entity, and nesting 3000 elements
    // deep.
    const QString unreadable[] = {
        QStringLiteral("<CFe><infCFe>"),
        stored + QStringLiteral("<nfeProc/>"), // a second root
        QString(stored).replace(QStringLiteral("</xNome>"),
                                QStringLiteral("&nbsp;</xNome>")), // undefined entity
        QString(stored).replace(QStringLiteral("</nfeProc>"), QStringLiteral("<a>").repeated(3000) +
                                                                  QStringLiteral("</a>").repeated(3000) +
                                                                  QStringLiteral("</nfeProc>")),
    };
    for (const QString& xml : unreadable) {
        m_navigation.clear();
        sale.authorization_xml = xml;
        controller.printCfe(sale, Origin::SaleDetail);
        EXPECT_EQ(m_navigation.events(),
                  (QStringList{QStringLiteral("back"),
                               QStringLiteral("snackbar: Erro ao processar o XML do Cupom Fiscal.")}))
            << xml.left(200).toStdString();
    }

    m_navigation.clear();
    // With no XML at all, the only event is "back", and no error is shown.
    sale.authorization_xml.reset();
    controller.printCfe(sale, Origin::SaleDetail);
    EXPECT_EQ(m_navigation.events(), QStringList{QStringLiteral("back")});
    // A print gives the server its job before printCfe returns.
    EXPECT_TRUE(s_cupsd->activeJobTitles().empty());
    EXPECT_EQ(s_cupsd->completedJobTitles().size(), printedBefore);
}

TEST_F(SalesControllerPrintTest, PrintCupomFetchesTheSaleAndPrintsItsReceipt) {
    SalesController controller;
    // printCupom fetches the sale asynchronously, so the test waits for both snackbars.
    controller.printCupom(kSaleId);
    ASSERT_TRUE(testsupport::waitUntil([&] { return m_navigation.events().size() == 2; }, 10s));
    EXPECT_EQ(m_navigation.events(), (QStringList{kPrintedJob, kPrintedCommand}));
    const std::vector<std::string> jobs = m_printer.waitForFinishedConnections(1, 20s);
    ASSERT_EQ(jobs.size(), 1u);
    const std::string text = testsupport::decodeKnown(jobs[0]).text();
    EXPECT_NE(text.find("RECIBO SEM VALOR FISCAL"), std::string::npos);
    EXPECT_NE(text.find("SIMPLES CONFERENCIA"), std::string::npos);

    // A sale that does not come prints nothing and says why.
    m_navigation.clear();
    // The demo data has no sale with this id, so the backend answers not found.
    controller.printCupom(kSaleId + 999);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !m_navigation.events().isEmpty(); }, 10s));
    EXPECT_EQ(m_navigation.events(),
              QStringList{
                  QStringLiteral("snackbar: Erro ao imprimir Cupom Fiscal: não foi possível buscar a venda: "
                                 "Venda não encontrada")});
}

TEST_F(SalesControllerPrintTest, NfeEmailShowsItsOutcome) {
    // Holds the delayed close so the test can step time by hand.
    testsupport::ManualScheduler scheduler;
    issuedSale();
    SalesController controller;
    QSignalSpy changed(&controller, &SalesController::changed);
    controller.nfeEmail(kSaleId, QStringLiteral("cliente@example.com"));
    // changed fires once when the request starts, and again when the answer arrives.
    EXPECT_EQ(changed.count(), 1);
    ASSERT_TRUE(testsupport::waitUntil([&] { return changed.count() == 2; }, 10s));
    EXPECT_EQ(m_navigation.events(), QStringList{QStringLiteral("success: NFE enviada com sucesso!")});
    EXPECT_EQ(m_server.requests().back().target,
              "/private/v1/nfces/print?sale_id=" + std::to_string(kSaleId) + "&email=cliente%40example.com");
    // The close fires exactly 2 s after the success: not at 1999 ms, but at 2000 ms.
    scheduler.advance(1999ms);
    EXPECT_EQ(m_navigation.events().size(), 1);
    scheduler.advance(1ms);
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("close: 1"));

    m_navigation.clear();
    controller.nfeEmail(kSaleId, QStringLiteral("sem-arroba"));
    // The backend refuses an address without "@". The two further changed signals bring the count
    // to 4.
    ASSERT_TRUE(testsupport::waitUntil([&] { return changed.count() == 4; }, 10s));
    EXPECT_EQ(m_navigation.events(),
              QStringList{QStringLiteral(
                  "failure: Erro / Não foi possivel enviar, tente novamente! / E-mail inválido / Fechar")});
}

TEST_F(SalesControllerPrintTest, NfeEmailAnswerIsShownAfterTheAskingScreenIsGone) {
    testsupport::ManualScheduler scheduler;
    issuedSale();
    // The controller is destroyed as soon as the call returns, yet the answer still reaches
    // navigation.
    std::make_unique<SalesController>()->nfeEmail(kSaleId, QStringLiteral("cliente@example.com"));
    EXPECT_TRUE(testsupport::waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: NFE enviada com sucesso!")); }, 10s));
}

TEST(SaleTest, HasProductsOnlyWithAnItemOfTypeProduct) {
    const auto saleWith = [](const char* items) {
        return Sale::fromJson(
            Json::parse(std::string(R"({"cashier": {"id": 1}, "sale_items": )") + items + "}"));
    };
    EXPECT_FALSE(saleWith("null").hasProducts());
    // The item type must match "Product" exactly: "product" in lower case, a service, or null
    // items all give false.
    EXPECT_FALSE(saleWith(R"([{"qty": "1", "item_type": "Service"}])").hasProducts());
    EXPECT_FALSE(saleWith(R"([{"qty": "1", "item_type": "product"}])").hasProducts());
    EXPECT_TRUE(saleWith(R"([{"qty": "1", "item_type": "Service"}, {"qty": "1", "item_type": "Product"}])")
                    .hasProducts());
}

} // namespace
