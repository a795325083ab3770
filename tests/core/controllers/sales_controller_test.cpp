#include "core/controllers/sales_controller.h"

#include "core/backend/text_forms.h"
#include "core/controllers/sale_fiscal_steps.h"
#include "core/controllers/sale_hold.h"
#include "core/fiscal/fiscal_error.h"
#include "core/fiscal/kept_sat_session.h"
#include "core/records/sale_identity.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/captured_log.h"
#include "support/computer_zone.h"
#include "support/failing_answers.h"
#include "support/fake_sat.h"
#include "support/raw_peer.h"
#include "support/sales_fixture.h"
#include "support/wait_until.h"

#include <QLoggingCategory>

#include <sys/stat.h>

#include <filesystem>
#include <map>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

constexpr const char* kAccessKey = "35261211222333000181590000123450000421234567";

// When the device issues the documents of these tests, on its clock, Brasília time (dEmi and hEmi): a
// quarter of an hour after the fixture's sales are made (SalesControllerTest::postSale), unless said
// otherwise.
constexpr const char* kIssuedAfterTheSale = "20261214091530";
// The day before the sale, as a document an earlier installation left.
constexpr const char* kIssuedTheDayBefore = "20261213091530";

// The CF-e of the fixture's sale: its products come to 93.80.
std::string cfeDocument(const std::string& accessKey = kAccessKey, const std::string& total = "93.80",
                        const std::string& issued = kIssuedAfterTheSale) {
    return "<CFe><infCFe Id=\"CFe" + accessKey +
           "\" versao=\"0.07\"><ide><cUF>35</cUF><nCFe>000042</nCFe><numeroCaixa>001</numeroCaixa><dEmi>" +
           issued.substr(0, 8) + "</dEmi><hEmi>" + issued.substr(8) +
           "</hEmi></ide><emit><xNome>Quorvel Demo São Paulo</xNome></emit><total><vCFe>" + total +
           "</vCFe></total></infCFe></CFe>";
}

std::string replyWithBase64(const std::string& base64, const std::string& code) {
    return "12345|" + code + "|0000|Emitido com sucesso + conteúdo notas.|||" + base64 +
           "|20261214103000|CFe" + kAccessKey + "|143.80||QRSIGNATURE";
}

std::string replyWithDocument(const std::string& document, const std::string& code = "06000") {
    return replyWithBase64(QByteArray::fromStdString(document).toBase64().toStdString(), code);
}

// The same reply as it arrives through noise on the line: part of its base64 overwritten.
std::string replyWithDamagedDocument(const std::string& document, const std::string& code = "06000") {
    std::string base64 = QByteArray::fromStdString(document).toBase64().toStdString();
    return replyWithBase64(base64.replace(base64.size() / 2, 8, "********"), code);
}

// How the backend writes a sale's creation time.
enum class Written { WithOffset, InUtc, WithoutZone };

class SalesControllerTest : public testsupport::SalesFixture {
protected:
    // A sale posted as the fixture posts it, made at 09:00 of 14 December 2026 in Brasília, the
    // backend's and the device's time, written as `written`: the documents of the device are dated
    // against it (kIssuedAfterTheSale), whatever this computer's zone.
    qint64 postSale(Written written = Written::WithOffset) {
        const qint64 saleId = SalesFixture::postSale();
        const char* createdAt = written == Written::WithOffset ? "2026-12-14T09:00:00.000-03:00"
                                : written == Written::InUtc    ? "2026-12-14T12:00:00.000Z"
                                                               : "2026-12-14T09:00:00.000";
        m_backend.withData([saleId, createdAt](standin::BackendData& data) {
            (*standin::BackendData::byId(data.sales, saleId))["created_at"] = createdAt;
        });
        return saleId;
    }
    // Company 1 ("SP") with the fake SAT library.
    void useSatCompany(const Json& changes = Json::object()) {
        Json all = {{"sat_model", "FAKE"}, {"sat_activation_code", "ATIVA-123"}};
        all.update(changes);
        useCompany(1, all);
    }

    void create(SalesController& controller) {
        controller.create(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, salePayments(), saleItems());
    }
    // A sale of company 1 issued at once as a CF-e, reported and printed; its id, 0 when it was not
    // printed.
    qint64 sellAndIssueCfe() {
        useSatCompany({{"auto_issue", true}});
        m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                                {200, "application/json", R"({"content":{"result":"success"}})"});
        m_sat.script(replyWithDocument(cfeDocument()).c_str());
        create(m_controller);
        if (!waitUntil([&] { return !m_printed.isEmpty(); }))
            return 0;
        return StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    }

    // This computer keeps no CF-e of an earlier sale: a CF-e the device kept for a session is
    // never taken when another sale keeps it.
    void forgetKeptCfes() {
        const std::filesystem::path folder = m_folder.path() / "appdata";
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (const std::string name = entry.path().filename().string();
                name.rfind("sale_", 0) == 0 && name.ends_with("_cfe.xml"))
                std::filesystem::remove(entry.path());
    }
    void keepInAppData(const std::string& name, const std::string& content) {
        testsupport::writeFile(m_folder.path() / "appdata" / name, content);
    }
    // The contents of the files named `name` that were set aside, and are there still.
    std::vector<std::string> keptAside(const std::string& name) const {
        std::vector<std::string> contents;
        const std::string prefix = "set_aside_";
        for (const auto& entry : std::filesystem::directory_iterator(m_folder.path() / "appdata")) {
            const std::string aside = entry.path().filename().string();
            const std::size_t stampEnd = aside.find('_', prefix.size());
            if (aside.rfind(prefix, 0) == 0 && stampEnd != std::string::npos &&
                aside.substr(stampEnd + 1) == name)
                contents.push_back(appDataFile(aside));
        }
        return contents;
    }

    testsupport::FakeSat m_sat{FAKE_SAT_FOLDER "/dlls/SAT_FAKE.so"};
    SalesController m_controller;
};

TEST_F(SalesControllerTest, SaleWithoutAutoIssueSettingReturnsHomeAfterTwoSecondsWithoutIssuing) {
    useCompany(2, {{"auto_issue", nullptr}});
    int notified = 0;
    QObject::connect(&m_controller, &SalesController::changed, [&notified] { ++notified; });
    create(m_controller);
    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: Venda concluída com sucesso!")); }));
    EXPECT_EQ(notified, 2);
    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    EXPECT_GT(saleId, 0);

    m_scheduler.advance(1999ms);
    EXPECT_FALSE(m_navigation.shows(QStringLiteral("home: 0")));
    m_scheduler.advance(1ms);
    EXPECT_TRUE(m_navigation.shows(QStringLiteral("home: 0")));
    settle();
    EXPECT_EQ(requestCount("GET", "/private/v1/sales/"), 0);
    EXPECT_EQ(requestCount("POST", "/private/v1/nfces"), 0);
}

// A sale refused in the backend's words is the error; one answered with a 5xx, which may come from
// a front while the sale is still on its way, is looked up twice and, not found, may have been made.
// Either way the last sale id stays.
TEST_F(SalesControllerTest, RefusedSaleShowsTheErrorWithWhyAndKeepsTheLastSaleId) {
    struct Case {
        standin::RouteOverride answer;
        QString shown;
    };
    const Case cases[] = {
        {{422, "application/json", R"({"messages":"Caixa fechado"})"},
         QStringLiteral("failure: Erro / Não foi possivel realizar a venda! / Caixa fechado / Fechar")},
        {testsupport::kServerError,
         QStringLiteral("failure: Atenção / A venda pode ter sido registrada. Confira em Vendas antes de "
                        "repetir. / %1; não foi possível conferir se a venda foi registrada: o servidor "
                        "ainda pode estar processando o pedido / Fechar")
             .arg(testsupport::kServerErrorReason)},
    };
    const std::string cashierSales = "/private/v1/cashiers/" + std::to_string(m_cashierId) + "/sales";
    // The last sale this workstation made, of the same content.
    const qint64 lastKnown = postSale();
    StorageService::storage().write(StorageService::kIdXml, lastKnown);
    for (const Case& each : cases) {
        SCOPED_TRACE(each.shown.toStdString());
        m_navigation.clear();
        m_backend.overrideRoute("POST", "/private/v1/pos", each.answer);
        const int listedBefore = requestCount("GET", cashierSales);
        create(m_controller);
        settle();
        if (m_navigation.events().isEmpty()) // not found at once: looked for again after the pause
            m_scheduler.advance(AppSettings::requestDeadline());
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        EXPECT_EQ(m_navigation.events(), QStringList{each.shown});
        EXPECT_EQ(StorageService::storage().read(StorageService::kIdXml), store::StoreValue(lastKnown));
        // The sales after the last one kept are asked for by their numbers, before the post as in
        // the look-ups: the cashier's list is never read.
        EXPECT_EQ(requestCount("GET", cashierSales), listedBefore);
        m_scheduler.advance(5s);
        EXPECT_EQ(m_navigation.events().size(), 1);
        SaleHold::instance().release();
    }
}

TEST_F(SalesControllerTest, ASaleWhoseIdTheDiskCannotKeepIsToldAndIssuedUnderTheIdOfTheAnswer) {
    useCompany(2, {{"auto_issue", true}});
    StorageService::storage().write(StorageService::kIdXml, 77);
    // The counter's hold is written down before the post; the disk fills up after it.
    m_disk->refuseFromWrite(2);
    create(m_controller);
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    EXPECT_EQ(m_navigation.events().mid(0, 2),
              (QStringList{QStringLiteral("snackbar: Não foi possível salvar a sessão: disco cheio."),
                           QStringLiteral("success: Venda concluída com sucesso!")}));
    EXPECT_EQ(requestCount("POST", "/private/v1/pos"), 1);
    EXPECT_EQ(StorageService::storage().read(StorageService::kIdXml), store::StoreValue(77));
    const qint64 posted = m_printed.first().id.value_or(0);
    EXPECT_NE(posted, 77);
    EXPECT_EQ(fetchSale(posted).total, 143.8);
}

// The counter's hold is on the disk before the sale goes out: a run that ends before the sale's
// outcome is seen leaves it behind, and the next run takes no payment until the operator has
// checked. A hold that cannot be written down sends nothing.
TEST_F(SalesControllerTest, ASaleGoesOutOnlyOnceTheCounterIsHeldOnTheDisk) {
    useCompany(2, {{"auto_issue", nullptr}});
    const auto held = [] {
        return StorageService::storage().read(StorageService::kSaleUnconfirmed).boolean().value_or(false);
    };
    std::optional<SalesController::PostOutcome> outcome;
    const auto post = [&] {
        outcome.reset();
        m_controller.create(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, salePayments(), saleItems(),
                            [&outcome](SalesController::PostOutcome posted) { outcome = posted; });
    };

    m_disk->refuseFromWrite(1);
    post();
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, SalesController::PostOutcome::NotMade);
    EXPECT_EQ(m_navigation.events(),
              QStringList{QStringLiteral("failure: Erro / Não foi possivel realizar a venda! / Não foi "
                                         "possível salvar a sessão: disco cheio. / Fechar")});
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Idle);
    m_disk->makeRoom();
    settle();
    EXPECT_EQ(requestCount("POST", "/private/v1/pos"), 0);
    EXPECT_EQ(requestCount("GET", "/private/v1/sales/"), 0);

    post();
    EXPECT_TRUE(held()); // before any request has gone out
    EXPECT_EQ(requestCount("POST", "/private/v1/pos"), 0);
    ASSERT_TRUE(waitUntil([&] { return outcome.has_value(); }));
    EXPECT_EQ(*outcome, SalesController::PostOutcome::Made);
    EXPECT_FALSE(held());

    // What a run ended during a post leaves behind, found by the next one at its start.
    StorageService::storage().write(StorageService::kSaleUnconfirmed, true);
    SaleHold::instance().restore();
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Unconfirmed);
    SaleHold::instance().release();
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Idle);
    EXPECT_FALSE(held());
}

// A session store that cannot be read at all (its key lost, the file damaged) is set aside and the
// run starts with an empty one: nothing tells whether the last run left a sale under way, so the
// counter starts held, and stays held across another restart, until the operator has checked.
TEST_F(SalesControllerTest, ASessionStoreSetAsideAtOpeningStartsTheCounterHeld) {
    const QString folder = QString::fromStdString(m_folder.path().string());
    const auto reopen = [&](std::shared_ptr<testsupport::FakeSecretStore> secrets) {
        store::LocalStore::instance().close();
        store::openSessionStore(folder, std::move(secrets), m_disk);
        SaleHold::instance().restore();
    };
    const auto secrets = std::make_shared<testsupport::FakeSecretStore>();
    reopen(secrets); // another key: the fixture's store cannot be read
    EXPECT_FALSE(StorageService::storage().setAsideFile().isEmpty());
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Unconfirmed);

    reopen(secrets);
    EXPECT_TRUE(StorageService::storage().setAsideFile().isEmpty());
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Unconfirmed);
    SaleHold::instance().release();
    reopen(secrets);
    EXPECT_EQ(SaleHold::instance().state(), SaleHold::State::Idle);
}

TEST_F(SalesControllerTest, AutoIssueOutsideSaoPauloIssuesTheNfceWritesItAndPrintsIt) {
    useCompany(2, {{"auto_issue", true}});
    create(m_controller);
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    EXPECT_EQ(m_navigation.events().first(), QStringLiteral("success: Venda concluída com sucesso!"));
    EXPECT_EQ(m_scheduler.pending(), 1u); // the return home is still to come

    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    const Sale issued = fetchSale(saleId);
    const Sale& printed = m_printed.first();
    EXPECT_EQ(printed.id, saleId);
    EXPECT_EQ(printed.authorization_xml, issued.authorization_xml);
    EXPECT_EQ(printed.access_key, issued.access_key);
    EXPECT_TRUE(printed.invoice_number && !printed.invoice_number->isEmpty());
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              issued.authorization_xml->toStdString());

    m_scheduler.advance(2s);
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("home: 0"));
}

// A sale of services alone has no fiscal document: nothing is asked, sent or shown.
TEST_F(SalesControllerTest, ServicesAloneAreIssuedNothingAndShowNothing) {
    m_sat.script("12345|06010|1999|Erro no XML: Falha ao verificar tag: total||");
    const std::string satCalls = m_sat.lastCall();
    for (const qint64 companyId : {1, 2}) {
        SCOPED_TRACE(testing::Message() << "company " << companyId);
        companyId == 1 ? useSatCompany({{"auto_issue", true}}) : useCompany(2, {{"auto_issue", true}});
        m_navigation.clear();
        m_backend.clearRequests();
        const std::string fetched =
            "/private/v1/sales/" +
            std::to_string(m_backend.withData([](standin::BackendData& data) { return data.nextSaleId; }));
        // The issue's own fetch of the sale: the numbers around it are read before the post too.
        const auto fetchedAfterItsPost = [&] {
            bool posted = false;
            for (const standin::LoggedRequest& request : m_backend.requests()) {
                posted = posted || (request.method == "POST" && request.target == "/private/v1/pos");
                if (posted && request.method == "GET" && request.target == fetched)
                    return true;
            }
            return false;
        };
        m_controller.create(std::nullopt, 50.0, 50.0, 0.0, m_cashierId, 1, Json::array({salePayments()[0]}),
                            Json::array({saleItems()[1]}));
        ASSERT_TRUE(waitUntil(fetchedAfterItsPost));
        settle();
        m_scheduler.advance(2s);
        EXPECT_EQ(m_navigation.events(), (QStringList{QStringLiteral("success: Venda concluída com sucesso!"),
                                                      QStringLiteral("home: 0")}));
        EXPECT_EQ(requestCount("GET", "/private/v1/products/list"), 0);
        EXPECT_EQ(requestCount("POST", "/private/v1/nfces"), 0);
        EXPECT_EQ(m_sat.lastCall(), satCalls);
        EXPECT_TRUE(m_printed.isEmpty());
    }
}

TEST_F(SalesControllerTest, IssueOfferedOnRequestRunsOnlyWhenChosen) {
    useCompany(2, {{"auto_issue", false}});
    create(m_controller);
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    EXPECT_EQ(m_navigation.events().first(),
              QStringLiteral("success: Venda concluída com sucesso! [ EMITIR NFE, NOVA VENDA]"));
    m_scheduler.advance(10s);
    EXPECT_EQ(m_navigation.events().size(), 1); // the dialog waits for the operator

    m_navigation.press(QStringLiteral(" EMITIR NFE"));
    EXPECT_EQ(m_navigation.events().at(1), QStringLiteral("close: %1").arg(m_navigation.lastDialogId()));
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    m_scheduler.advance(2s);
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("home: 0"));
}

TEST_F(SalesControllerTest, NewSaleButtonGoesHomeAtOnceWithoutIssuing) {
    useCompany(2, {{"auto_issue", false}});
    create(m_controller);
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    m_navigation.press(QStringLiteral("NOVA VENDA"));
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("home: 0"));
    settle();
    EXPECT_EQ(requestCount("GET", "/private/v1/sales/"), 0);
}

TEST_F(SalesControllerTest, CfeInSaoPauloGoesThroughTheSatLibraryIsReportedWrittenAndPrinted) {
    const qint64 saleId = sellAndIssueCfe();
    ASSERT_NE(saleId, 0);

    const QStringList call = QString::fromUtf8(m_sat.lastCall()).split(QLatin1Char('|'));
    ASSERT_EQ(call.size(), 4);
    EXPECT_EQ(call[0], QStringLiteral("EnviarDadosVenda"));
    EXPECT_GE(call[1].toInt(), 10000);
    EXPECT_LE(call[1].toInt(), 99999);
    EXPECT_EQ(call[2], QStringLiteral("ATIVA-123"));
    EXPECT_TRUE(call[3].startsWith(QStringLiteral("<CFe><infCFe versaoDadosEnt=\"0.07\">")))
        << call[3].toStdString();
    EXPECT_TRUE(call[3].contains(QStringLiteral("<det nItem=\"2\"><prod><cProd>2</cProd>")));
    EXPECT_FALSE(call[3].contains(QStringLiteral("nItem=\"3\""))); // the haircut stays out

    EXPECT_TRUE(m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal Emitido com sucesso")));
    EXPECT_TRUE(m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal Sincronizado com sucesso")));
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"), cfeDocument());

    const Json report = Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"));
    EXPECT_EQ(report["sale_id"], saleId);
    EXPECT_EQ(report["access_key"], kAccessKey);
    EXPECT_EQ(report["authorization_xml"], cfeDocument());
    EXPECT_EQ(report["invoice_number"], "000042");
    EXPECT_EQ(report["invoice_serie"], "001");
    EXPECT_EQ(m_printed.first().access_key, QString::fromLatin1(kAccessKey));
}

// The fiscal file names the consumer and their CPF or CNPJ: under the usual umask 022, the
// application-data folders a sale creates, and what it writes in them, are the user's alone.
TEST_F(SalesControllerTest, WhatASaleWritesIsTheUsersAloneUnderTheUsualUmask) {
    const std::filesystem::path home = m_folder.path() / "home";
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString((home / ".local/share/Quorvel").string()));
    struct Umask {
        const mode_t previous = ::umask(022);
        ~Umask() { ::umask(previous); }
    } usual;
    const qint64 saleId = sellAndIssueCfe();
    ASSERT_NE(saleId, 0);
    settle();

    const std::string fiscalFile = "sale_" + std::to_string(saleId) + "_cfe.xml";
    ASSERT_TRUE(std::filesystem::exists(home / ".local/share/Quorvel" / fiscalFile));
    // Every folder and file there with its mode in octal, and the mode it must have.
    std::map<std::string, std::string> modes;
    std::map<std::string, std::string> privateModes;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(home)) {
        struct stat info {};
        ASSERT_EQ(::lstat(entry.path().c_str(), &info), 0);
        const std::string name = std::filesystem::relative(entry.path(), home).string();
        modes[name] = QString::number(info.st_mode & 07777, 8).toStdString();
        privateModes[name] = S_ISDIR(info.st_mode) ? "700" : "600";
    }
    EXPECT_EQ(modes, privateModes);
    for (const std::string name : {".local", ".local/share", ".local/share/Quorvel"})
        EXPECT_EQ(modes.count(name), 1U) << name;
}

// The documents hold the consumer's name and document: they stay off the console unless the
// fiscal category's debug level is asked for.
TEST_F(SalesControllerTest, FiscalDocumentsReachTheConsoleOnlyWhenTheFiscalDebugLevelIsOn) {
    m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                            {200, "application/json", R"({"content":{"result":"success"}})"});
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    for (const bool debug : {false, true}) {
        QLoggingCategory::setFilterRules(debug ? QStringLiteral("quorvel.fiscal.debug=true") : QString());
        for (const qint64 companyId : {1, 2}) {
            SCOPED_TRACE(testing::Message() << "debug " << debug << ", company " << companyId);
            companyId == 1 ? useSatCompany() : useCompany(2);
            m_printed.clear();
            const testsupport::CapturedLog log;
            m_controller.emitNfe(postSale());
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            // The CF-e sale XML sent to the device; the NFC-e the backend answered with.
            const QString document = companyId == 1 ? QStringLiteral("<CFe><infCFe versaoDadosEnt=")
                                                    : QStringLiteral("</ide><emit><CNPJ>");
            EXPECT_EQ(log.contains(document), debug) << log.lines().join(QLatin1Char('\n')).toStdString();
            EXPECT_FALSE(log.lines().isEmpty()); // the file written is still told
        }
    }
    QLoggingCategory::setFilterRules(QString());
}

// Any reply but an issued CF-e leaves the sale as it was, for the sale detail to issue later, and
// tells the operator: a device that calls itself disconnected is told so, any other reply is
// shown with its code and message.
TEST_F(SalesControllerTest, SatRepliesWithoutADocumentAreShownWithTheirCodeAndMessage) {
    struct Case {
        std::string reply;
        QString shown;
    };
    const Case cases[] = {
        {"12345|06010|1999|Erro no XML: Falha ao verificar tag: CSOSN||",
         QStringLiteral(
             "failure: Erro / Cupom fiscal não emitido / 06010 - Erro no XML: Falha ao verificar tag: "
             "CSOSN / Fechar")},
        {"12345|06010|1999|Rejeição: total dos pagamentos (4.03) menor que o valor total do CF-e (4.04)||",
         QStringLiteral("failure: Erro / Cupom fiscal não emitido / 06010 - Rejeição: total dos pagamentos "
                        "(4.03) menor que o valor total do CF-e (4.04) / Fechar")},
        {"12345|06001|0000|Código de ativação inválido||",
         QStringLiteral(
             "failure: Erro / Cupom fiscal não emitido / 06001 - Código de ativação inválido / Fechar")},
        {"12345|06098|SAT Desconectado|SAT em processamento",
         QStringLiteral("snackbar: SAT não está conectado.")},
    };
    useSatCompany();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        m_navigation.clear();
        m_backend.clearRequests();
        const qint64 saleId = postSale();
        m_sat.script(c.reply.c_str());
        m_controller.emitNfe(saleId);
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        EXPECT_TRUE(QString::fromUtf8(m_sat.lastCall()).contains(QStringLiteral("nItem")));
        settle();
        EXPECT_EQ(m_navigation.events(), QStringList{c.shown});
        EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 0);
        EXPECT_FALSE(appDataFileExists("sale_" + std::to_string(saleId) + "_cfe.xml"));
        EXPECT_TRUE(m_printed.isEmpty());
        EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    }
}

// What the device does with a sale, and what the operator is told. Without a device nothing is
// sent. A reply that does not tell what the device did (lost, null, not UTF-8, or with a CF-e
// that cannot be read) is settled by asking the device about the sale's session: its kept reply
// is the answer when its CF-e is the sale's (its total, a key no other sale keeps; another's is
// told as the device's answer), a session it has no record of leaves the sale issuable, and when
// nothing tells (or the device went away, which is not asked at all) the session stays kept and
// the next issue asks about it first, sending the sale again only once the device says it did
// nothing. The session is on the disk before the sale is sent, and each call shows its wait first.
TEST_F(SalesControllerTest, WhatTheDeviceDoesWithASaleIsSettledAndTheCfeIssuedOnceAtMost) {
    const QString unanswered = QStringLiteral(
        "failure: Erro / O SAT não respondeu; o cupom fiscal pode ter sido emitido. / Use EMITIR NFE para "
        "consultar antes de emitir de novo. / Fechar");
    const QString answeredAnothers = QStringLiteral(
        "failure: Erro / O SAT respondeu com um cupom fiscal que não é o desta venda; o cupom "
        "desta venda pode ter sido emitido. / Use EMITIR NFE para consultar antes de emitir de "
        "novo. / Fechar");
    const QString issued = QStringLiteral("snackbar: Cupom Fiscal Emitido com sucesso");
    const QString noSession =
        QStringLiteral("failure: Erro / Cupom fiscal não emitido / 11003 - Sessão não existe / Fechar");
    const QString sending = QStringLiteral("Emitindo o cupom fiscal no SAT… (até 3 min)");
    const QString asking = QStringLiteral("Consultando o SAT sobre o cupom fiscal… (até 3 min)");
    const QString end = QStringLiteral("end");
    const std::string good = replyWithDocument(cfeDocument());
    const std::string damaged = replyWithDamagedDocument(cfeDocument());
    const std::string keptCfe = "{asked}" + good.substr(5);
    const std::string keptDamaged = "{asked}" + damaged.substr(5);
    const std::string keptOfAnotherTotal =
        "{asked}" + replyWithDocument(cfeDocument(kAccessKey, "10.00")).substr(5);
    const std::string otherKey = "35261211222333000181590000123450000999999999";
    const std::string keptOfAnotherSale = "{asked}" + replyWithDocument(cfeDocument(otherKey)).substr(5);
    const std::string shortDocument = QByteArray(75, 'x').toBase64().toStdString(); // exactly 100 characters
    struct Case {
        const char* name;
        bool connected;
        std::optional<std::string> reply; // nullopt: the library answers null
        bool goesAway;                    // the device is gone when the call returns
        std::string lookUpReply;
        QString shown;
        QStringList waits;
        bool kept;
    };
    const QStringList sentAndAsked = {sending, end, asking, end};
    const Case cases[] = {
        {"no device", false, "", false, "", QStringLiteral("snackbar: SAT não está conectado."), {}, false},
        {"lost, kept reply", true, "", false, keptCfe, issued, sentAndAsked, false},
        {"lost, no such session", true, "", false, "{own}|11003|Sessão não existe||", noSession, sentAndAsked,
         false},
        {"lost, no answer", true, "", false, "", unanswered, sentAndAsked, true},
        {"lost, no such session of a third session", true, "", false, "{other}|11003|Sessão não existe||",
         unanswered, sentAndAsked, true},
        {"lost, no such session under the asked number", true, "", false, "{asked}|11003|Sessão não existe||",
         unanswered, sentAndAsked, true},
        {"lost, kept CF-e of another total", true, "", false, keptOfAnotherTotal, answeredAnothers,
         sentAndAsked, true},
        {"lost, kept CF-e another sale keeps", true, "", false, keptOfAnotherSale, answeredAnothers,
         sentAndAsked, true},
        {"lost, device gone", true, "", true, keptCfe, unanswered, {sending, end}, true},
        {"damaged document, kept reply", true, damaged, false, keptCfe, issued, sentAndAsked, false},
        {"damaged document, damaged kept reply", true, damaged, false, keptDamaged, unanswered, sentAndAsked,
         true},
        {"issued without a document, kept reply", true, "12345|06000|0000|Emitido||" + shortDocument + "|",
         false, keptCfe, issued, sentAndAsked, false},
        {"null, kept reply", true, std::nullopt, false, keptCfe, issued, sentAndAsked, false},
        {"not UTF-8, no such session", true, "12345|06000|0000|Emitido \xff||", false,
         "{own}|11003|Sessão não existe||", noSession, sentAndAsked, false},
    };
    useSatCompany();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_navigation.clear();
        m_printed.clear();
        m_backend.clearRequests();
        forgetKeptCfes();
        keepInAppData("sale_999999_cfe.xml", cfeDocument(otherKey));
        const qint64 saleId = postSale();
        const std::string sessionFile = "sale_" + std::to_string(saleId) + "_sat_session.txt";
        m_sat.watchFile((m_folder.path() / "appdata" / sessionFile).c_str());
        m_sat.script(c.reply ? c.reply->c_str() : nullptr);
        m_sat.connect(c.connected);
        if (c.goesAway)
            m_sat.goAwayDuringNextCall();
        m_sat.scriptLookUp(c.lookUpReply.c_str());
        const std::string before = m_sat.lastCall();
        m_controller.emitNfe(saleId);
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        settle();
        const bool isIssued = c.shown == issued;
        EXPECT_EQ(m_navigation.events().first(), c.shown);
        EXPECT_EQ(m_navigation.waits(), c.waits);
        EXPECT_EQ(m_printed.size(), isIssued ? 1 : 0);
        EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), isIssued ? 1 : 0);
        EXPECT_EQ(appDataFileExists("sale_" + std::to_string(saleId) + "_cfe.xml"), isIssued);
        EXPECT_EQ(appDataFileExists(sessionFile), c.kept);
        if (!c.connected) {
            EXPECT_EQ(m_sat.lastCall(), before);
            continue;
        }
        // The session was on the disk when the sale went to the device.
        const std::string sent = QString::fromUtf8(m_sat.lastCall()).startsWith(QStringLiteral("Enviar"))
                                     ? m_sat.lastCall()
                                     : std::string();
        EXPECT_EQ(c.goesAway, !sent.empty()); // only a device gone is not asked
        if (!c.kept)
            continue;
        EXPECT_EQ(m_sat.watchedAtCall(), appDataFile(sessionFile));

        // Issued again, the sale is not sent while the device still says nothing of the session;
        // then it says it did nothing under it, and the sale goes again.
        m_sat.connect(true);
        for (const bool answers : {false, true}) {
            m_navigation.clear();
            m_sat.scriptLookUp(answers ? "{own}|11003|Sessão não existe||" : "");
            m_sat.script(good.c_str());
            m_controller.emitNfe(saleId);
            ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
            settle();
            EXPECT_EQ(m_navigation.events().first(), answers ? issued : unanswered);
            EXPECT_EQ(m_navigation.waits(),
                      answers ? (QStringList{asking, end, sending, end}) : (QStringList{asking, end}));
            EXPECT_EQ(QString::fromUtf8(m_sat.lastCall()).section(QLatin1Char('|'), 0, 0),
                      answers ? QStringLiteral("EnviarDadosVenda") : QStringLiteral("ConsultarNumeroSessao"));
            EXPECT_EQ(appDataFileExists(sessionFile), !answers);
        }
        EXPECT_EQ(m_printed.size(), 1);
    }
    m_sat.connect(true);
    m_sat.scriptLookUp("");
    m_sat.watchFile("");
}

// What the sale's files say is looked at again right before the device, not only before the
// sale and its products are fetched: a CF-e recorded meanwhile is reported again, and a session
// kept meanwhile is asked about, instead of a second CF-e.
TEST_F(SalesControllerTest, TheSalesFilesAreLookedAtAgainRightBeforeTheDevice) {
    struct Case {
        const char* name;
        bool cfeFile; // else a kept session
    };
    const Case cases[] = {
        {"a CF-e in its file", true},
        {"a kept session", false},
    };
    useSatCompany();
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    m_sat.scriptLookUp(("{asked}" + replyWithDocument(cfeDocument()).substr(5)).c_str());
    const std::string products = "/private/v1/products/list";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetKeptCfes();
        m_printed.clear();
        m_backend.clearRequests();
        const qint64 saleId = postSale();
        const int salesBefore = m_sat.calls("EnviarDadosVenda");
        m_backend.hold(products);
        m_controller.emitNfe(saleId);
        ASSERT_TRUE(waitUntil([&] { return requestCount("GET", products) == 1; }));
        if (c.cfeFile)
            keepInAppData("sale_" + std::to_string(saleId) + "_cfe.xml", cfeDocument());
        else
            keepInAppData("sale_" + std::to_string(saleId) + "_sat_session.txt", "54321");
        m_backend.release(products);
        ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
        settle();
        EXPECT_EQ(m_sat.calls("EnviarDadosVenda"), salesBefore);
        EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 1);
        EXPECT_EQ(m_printed.first().access_key, QString::fromLatin1(kAccessKey));
    }
    m_sat.scriptLookUp("");
}

// An issue belongs to the session it was asked in: its products answered once the operator has
// signed out, the device is not called, and the operator reads where to issue it.
TEST_F(SalesControllerTest, AnIssueWhoseSessionEndsCallsNoDevice) {
    useSatCompany();
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    forgetKeptCfes();
    const std::string products = "/private/v1/products/list";
    const qint64 saleId = postSale();
    const int salesBefore = m_sat.calls("EnviarDadosVenda");
    m_backend.hold(products);
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return requestCount("GET", products) == 1; }));
    m_navigation.endSession();
    m_backend.release(products);
    settle();

    EXPECT_EQ(m_sat.calls("EnviarDadosVenda"), salesBefore);
    EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 0);
    EXPECT_FALSE(appDataFileExists("sale_" + std::to_string(saleId) + "_sat_session.txt"));
    ASSERT_FALSE(m_navigation.events().isEmpty());
    EXPECT_TRUE(m_navigation.events().last().contains(
        QStringLiteral("a venda foi paga em uma sessão já encerrada; emita o cupom em Vendas")))
        << m_navigation.events().last().toStdString();
}

// The session that could not be written down would be lost with a reply lost after it, and the
// files of a sale that could not be marked as its own could be taken for another sale of its
// number: nothing is sent, and the operator reads what could not be written and why. A CF-e that
// could not be written into its file keeps its session, so that a later issue takes it from the
// device instead of issuing it again; the consumer still gets the receipt.
TEST_F(SalesControllerTest, NothingIsSentWithoutTheSessionOnTheDiskAndItGoesOnlyOnceTheCfeIsWritten) {
    useSatCompany();
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    const qint64 saleId = postSale();
    const std::filesystem::path folder = m_folder.path() / "appdata";
    const std::string sessionFile = "sale_" + std::to_string(saleId) + "_sat_session.txt";
    const std::string markFile = "sale_" + std::to_string(saleId) + "_kept_for.json";
    const std::string before = m_sat.lastCall();
    std::filesystem::create_directories(folder / markFile / "in_the_way");
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    settle();
    EXPECT_EQ(
        m_navigation.events(),
        QStringList{QStringLiteral(
            "failure: Erro / Cupom fiscal não emitido / Não foi possível gravar a identificação da "
            "venda junto aos seus arquivos fiscais (falha ao gravar no disco); nada foi enviado ao SAT. "
            "/ Fechar")});
    EXPECT_EQ(m_sat.lastCall(), before);
    std::filesystem::remove_all(folder / markFile);

    m_navigation.clear();
    std::filesystem::create_directories(folder / sessionFile / "in_the_way");
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    settle();
    EXPECT_EQ(
        m_navigation.events(),
        QStringList{QStringLiteral("failure: Erro / Cupom fiscal não emitido / Não foi possível gravar o "
                                   "número da sessão do SAT (falha ao gravar no disco); nada foi enviado "
                                   "ao SAT. / Fechar")});
    EXPECT_EQ(m_sat.lastCall(), before);
    EXPECT_TRUE(m_navigation.waits().isEmpty());
    std::filesystem::remove_all(folder / sessionFile);

    m_navigation.clear();
    const std::string cfeFile = "sale_" + std::to_string(saleId) + "_cfe.xml";
    std::filesystem::create_directories(folder / cfeFile / "in_the_way");
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    settle();
    EXPECT_EQ(
        m_navigation.events().first(),
        QStringLiteral("snackbar: Cupom Fiscal emitido, mas o arquivo do cupom não pôde ser gravado neste "
                       "computador"));
    EXPECT_FALSE(m_navigation.shows(QStringLiteral("snackbar: Cupom Fiscal Emitido com sucesso")));
    const QStringList sent = QString::fromUtf8(m_sat.lastCall()).split(QLatin1Char('|'));
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(QString::fromStdString(appDataFile(sessionFile)), sent[1]);
}

// The success dialog's return to a new home page removes every dialog: a refusal that comes
// before it is shown over the new home page, one that comes after it at once.
TEST_F(SalesControllerTest, AfterASaleTheRefusedDocumentIsShownOverTheNewHomePage) {
    struct Case {
        qint64 companyId;
        QString shown;
    };
    m_sat.script("12345|06010|1999|Rejeição: CSOSN 101 inválido no grupo ICMSSN102 do item 1||");
    m_backend.overrideRoute("POST", "/private/v1/nfces",
                            {422, "application/json", R"({"message":"Rejeição 778: NCM inexistente"})"});
    const Case cases[] = {
        {1,
         QStringLiteral("failure: Erro / Cupom fiscal não emitido / 06010 - Rejeição: CSOSN 101 inválido no "
                        "grupo ICMSSN102 do item 1 / Fechar")},
        {2, QStringLiteral(
                "failure: Erro / Cupom fiscal não emitido / 422 - Rejeição 778: NCM inexistente / Fechar")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "company " << c.companyId);
        c.companyId == 1 ? useSatCompany({{"auto_issue", true}}) : useCompany(2, {{"auto_issue", true}});
        m_navigation.clear();
        m_backend.clearRequests();
        const std::string satCalls = m_sat.lastCall();
        create(m_controller);
        ASSERT_TRUE(waitUntil([&] {
            return c.companyId == 1 ? m_sat.lastCall() != satCalls
                                    : requestCount("POST", "/private/v1/nfces") == 1;
        }));
        settle();
        EXPECT_EQ(m_navigation.events(),
                  QStringList{QStringLiteral("success: Venda concluída com sucesso!")});
        m_scheduler.advance(2s);
        EXPECT_EQ(m_navigation.events(), (QStringList{QStringLiteral("success: Venda concluída com sucesso!"),
                                                      QStringLiteral("home: 0"), c.shown}));

        // Issued again from the sale detail, with no return home on its way.
        m_navigation.clear();
        m_controller.emitNfe(StorageService::storage().read(StorageService::kIdXml).integer().value_or(0));
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        EXPECT_EQ(m_navigation.events(), QStringList{c.shown});
    }
}

// A fiscal step that needs the backend and does not get what it asked for stops before the device
// or the print and says why; the sale stays as it was, for the sale detail to issue later.
TEST_F(SalesControllerTest, FiscalStepsTheBackendFailsSayWhyAndIssueNothing) {
    testsupport::RawPeer droppingPeer;
    const QString backendUrl = AppSettings::backendUrl();
    struct Case {
        const char* name;
        qint64 companyId;
        std::function<void(const std::string& salePath)> breakIt;
        QString reason;
    };
    const auto answer = [this](const std::string& method, const std::string& path,
                               standin::RouteOverride with) {
        m_backend.overrideRoute(method, path, std::move(with));
    };
    const standin::RouteOverride withMessage{500, "application/json",
                                             R"({"messages":"Falha no banco de dados"})"};
    const Case cases[] = {
        {"SP, sale with the backend's message", 1,
         [&](const std::string& sale) { answer("GET", sale, withMessage); },
         QStringLiteral("não foi possível buscar a venda: Falha no banco de dados")},
        {"SP, sale as an error page", 1,
         [&](const std::string& sale) { answer("GET", sale, testsupport::kServerError); },
         QStringLiteral("não foi possível buscar a venda: ") + testsupport::kServerErrorReason},
        {"SP, sale over a dropped connection", 1,
         [&](const std::string&) { AppSettings::setOverride(AppSetting::BackendUrl, droppingPeer.url()); },
         QStringLiteral("não foi possível buscar a venda: o servidor encerrou a conexão antes de responder")},
        {"SP, products as an error page", 1,
         [&](const std::string&) { answer("GET", "/private/v1/products/list", testsupport::kServerError); },
         QStringLiteral("não foi possível buscar os produtos: ") + testsupport::kServerErrorReason},
        {"MG, sale as an error page", 2,
         [&](const std::string& sale) { answer("GET", sale, testsupport::kServerError); },
         QStringLiteral("não foi possível buscar a venda: ") + testsupport::kServerErrorReason},
        {"MG, NFC-e with the backend's message", 2,
         [&](const std::string&) {
             answer("POST", "/private/v1/nfces",
                    {500, "application/json", R"({"message":"Sefaz indisponível"})"});
         },
         QStringLiteral("500 - Sefaz indisponível")},
        {"MG, NFC-e as an error page", 2,
         [&](const std::string&) { answer("POST", "/private/v1/nfces", testsupport::kServerError); },
         testsupport::kServerErrorReason},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        each.companyId == 1 ? useSatCompany() : useCompany(2);
        const qint64 saleId = postSale();
        m_navigation.clear();
        m_printed.clear();
        m_sat.script(replyWithDocument(cfeDocument()).c_str());
        const std::string satCalls = m_sat.lastCall();
        each.breakIt("/private/v1/sales/" + std::to_string(saleId));

        m_controller.emitNfe(saleId);
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        settle();
        EXPECT_EQ(
            m_navigation.events(),
            QStringList{
                QStringLiteral("failure: Erro / Cupom fiscal não emitido / %1 / Fechar").arg(each.reason)});
        EXPECT_EQ(m_sat.lastCall(), satCalls);
        EXPECT_TRUE(m_printed.isEmpty());
        EXPECT_FALSE(appDataFileExists("sale_" + std::to_string(saleId) + "_cfe.xml"));
        m_backend.clearOverrides();
        AppSettings::setOverride(AppSetting::BackendUrl, backendUrl);
        EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE"));
    }
}

TEST_F(SalesControllerTest, RefusedReportStillPrintsTheReceiptAndALaterIssueOnlyReportsAgain) {
    useSatCompany();
    const qint64 saleId = postSale();
    m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                            {500, "application/json", R"({"messages":"falha"})"});
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    m_controller.emitNfe(saleId);
    const QString refused =
        QStringLiteral("snackbar: Não foi possivel sincronizar o Cupom Fiscal da venda %1: falha")
            .arg(saleId);
    ASSERT_TRUE(waitUntil([&] { return m_navigation.shows(refused); }));
    ASSERT_EQ(m_printed.size(), 1);
    EXPECT_EQ(m_printed.first().access_key, QString::fromLatin1(kAccessKey));
    EXPECT_EQ(m_printed.first().authorization_xml, QString::fromStdString(cfeDocument()));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("DONE")); // the backend still lacks the CF-e

    // The CF-e's own emission time goes with both reports, whenever they are sent.
    const Json emission = api::queryDateTime(QDateTime(QDate(2026, 12, 14), QTime(9, 15, 30))).toStdString();
    EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["emission_at"], emission);
    m_clock.set(m_clock.now().addSecs(3 * 3600));
    m_sat.script("should not be called");

    // A later issue whose sale does not come reports nothing and says why; without the sale nothing
    // tells whose the CF-e kept under its number is, so it is not told as the sale's.
    m_backend.clearRequests();
    m_printed.clear();
    m_backend.overrideRoute("GET", "/private/v1/sales/" + std::to_string(saleId), testsupport::kServerError);
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] {
        return m_navigation.shows(
            QStringLiteral("failure: Erro / Cupom fiscal não emitido / não foi possível "
                           "buscar a venda: %1 / Fechar")
                .arg(testsupport::kServerErrorReason));
    }));
    settle();
    EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 0);
    EXPECT_TRUE(m_printed.isEmpty());

    m_backend.clearOverrides();
    m_backend.clearRequests();
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    EXPECT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 1);
    EXPECT_EQ(requestCount("GET", "/private/v1/products/list"), 0);
    EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["access_key"], kAccessKey);
    EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["emission_at"], emission);
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("ISSUED"));
}

TEST_F(SalesControllerTest, ProductionCfeWithoutTheSoftwareHouseCnpjIsRefusedBeforeSending) {
    // The production environment loads its library from data/assets/dlls.
    useSatCompany({{"env_id", 1}});
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    const std::string satCalls = m_sat.lastCall();
    AppSettings::setOverride(AppSetting::SoftwareHouseCnpj, QString());

    m_controller.emitNfe(postSale());
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    EXPECT_EQ(m_navigation.events(),
              QStringList{QStringLiteral("snackbar: CNPJ da software house não configurado")});
    EXPECT_EQ(m_sat.lastCall(), satCalls);

    AppSettings::setOverride(AppSetting::SoftwareHouseCnpj, QStringLiteral("22333444000155"));
    m_controller.emitNfe(postSale());
    ASSERT_TRUE(waitUntil([&] { return m_sat.lastCall() != satCalls; }));
    EXPECT_TRUE(
        QString::fromUtf8(m_sat.lastCall()).contains(QStringLiteral("<ide><CNPJ>22333444000155</CNPJ>")));
}

// The answer for the sale asked for: without an id it is that sale; with another id it is refused.
TEST_F(SalesControllerTest, IssueUsesTheSaleAskedForAndRefusesAnAnswerAboutAnother) {
    m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                            {200, "application/json", R"({"content":{"result":"success"}})"});
    for (const qint64 companyId : {1, 2}) {
        for (const bool otherSale : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "company " << companyId << (otherSale ? ", other sale" : ", no id"));
            companyId == 1 ? useSatCompany() : useCompany(2);
            const qint64 saleId = postSale();
            Json answer = m_backend.withData([saleId](standin::BackendData& data) {
                return *standin::BackendData::byId(data.sales, saleId);
            });
            if (otherSale)
                answer["id"] = saleId - 1;
            else
                answer.erase("id");
            m_backend.overrideRoute("GET", "/private/v1/sales/" + std::to_string(saleId),
                                    {200, "application/json", Json{{"content", answer}}.dump()});
            m_backend.clearRequests();
            m_printed.clear();
            m_sat.script(replyWithDocument(cfeDocument()).c_str());
            const std::string satCalls = m_sat.lastCall();

            m_controller.emitNfe(saleId);
            ASSERT_TRUE(waitUntil([&] { return requestCount("GET", "/private/v1/sales/") == 1; }));
            if (otherSale) {
                settle();
                EXPECT_EQ(m_sat.lastCall(), satCalls);
                EXPECT_EQ(requestCount("POST", "/private/v1/nfces"), 0);
                EXPECT_TRUE(m_printed.isEmpty());
                continue;
            }
            ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
            EXPECT_EQ(m_printed.first().id, saleId);
            EXPECT_TRUE(appDataFileExists("sale_" + std::to_string(saleId) + "_cfe.xml"));
            if (companyId == 1) {
                EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["sale_id"], saleId);
            }
        }
    }
}

TEST_F(SalesControllerTest, IssueThatCannotStartIsRaisedAndAfterASaleToldWhileReturningHome) {
    useSatCompany({{"sat_model", "../evil"}});
    EXPECT_THROW(m_controller.emitNfe(postSale()), FiscalError);

    useSatCompany({{"sat_model", "MISSING"}, {"auto_issue", true}});
    m_navigation.clear();
    m_backend.clearRequests();
    create(m_controller);
    ASSERT_TRUE(waitUntil([&] { return m_navigation.events().size() >= 2; }));
    EXPECT_EQ(m_navigation.events().at(0), QStringLiteral("success: Venda concluída com sucesso!"));
    EXPECT_TRUE(m_navigation.events().at(1).startsWith(QStringLiteral("snackbar: O arquivo ")));
    EXPECT_TRUE(m_navigation.events().at(1).endsWith(QStringLiteral("SAT_MISSING.so não foi encontrado")));
    m_scheduler.advance(2s);
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("home: 0"));
    EXPECT_EQ(requestCount("GET", "/private/v1/sales/"), 0);
}

class SalesCancellationTest : public SalesControllerTest {
protected:
    // A sale of company 1 whose CF-e was issued `age` ago.
    Sale issuedSale(std::chrono::seconds age) {
        Sale sale = fetchSale(postSale());
        sale.emission_at = m_clock.now().addSecs(-age.count());
        sale.access_key = QString::fromLatin1(kAccessKey);
        return sale;
    }
    // The cancellation of the CF-e of `cancelled`, as the device returns it, made at `made`.
    static std::string cancellationDocument(const std::string& cancelled = kAccessKey,
                                            const std::string& made = kIssuedAfterTheSale) {
        return "<CFeCanc><infCFe Id=\"CFe35261211222333000181590000123450000437654321\" chCanc=\"CFe" +
               cancelled + "\"><dEmi>20261214</dEmi><ide><dEmi>" + made.substr(0, 8) + "</dEmi><hEmi>" +
               made.substr(8) + "</hEmi></ide></infCFe></CFeCanc>";
    }
};

TEST_F(SalesCancellationTest, YoungCfeIsCancelledOnTheSatDeviceThenOnTheBackend) {
    useSatCompany();
    Sale sale = issuedSale(3h + 14min);
    m_sat.script(replyWithDocument(cancellationDocument(), "07000").c_str());
    m_controller.cancelSale(sale, QStringLiteral("Cliente desistiu"));

    const QStringList call = QString::fromUtf8(m_sat.lastCall()).split(QLatin1Char('|'));
    ASSERT_EQ(call.size(), 5);
    EXPECT_EQ(call[0], QStringLiteral("CancelarUltimaVenda"));
    EXPECT_EQ(call[2], QStringLiteral("ATIVA-123"));
    EXPECT_EQ(call[3], QStringLiteral("CFe") + QLatin1String(kAccessKey));
    EXPECT_TRUE(call[4].startsWith(
        QStringLiteral("<CFeCanc><infCFe chCanc=\"CFe%1\">").arg(QLatin1String(kAccessKey))));
    EXPECT_EQ(sale.cancel_xml, QString::fromStdString(cancellationDocument()));
    EXPECT_EQ(sale.reason_for_cancel, QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(sale.canceled_at, m_clock.now());
    EXPECT_EQ(appDataFile("cancel_sale_" + std::to_string(*sale.id) + "_cfe.xml"), cancellationDocument());

    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: Venda cancelada com sucesso!")); }));
    EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/" + std::to_string(*sale.id) +
                                         "?reason_for_cancel=Cliente%20desistiu"),
              1);
    m_scheduler.advance(2s);
    EXPECT_EQ(m_navigation.events().last(), QStringLiteral("close: %1").arg(m_navigation.lastDialogId()));
}

TEST_F(SalesCancellationTest, SalesOutsideTheSatStepGoStraightToTheBackend) {
    useSatCompany();
    struct Case {
        const char* name;
        std::function<void(Sale&)> arrange;
    };
    const Case cases[] = {
        {"issued 3 h 15 min ago", [](Sale&) {}},
        {"never issued", [](Sale& sale) { sale.emission_at.reset(); }},
        {"already cancelled",
         [this](Sale& sale) {
             sale.emission_at = m_clock.now();
             sale.canceled_at = m_clock.now();
         }},
        {"services alone",
         [this](Sale& sale) {
             sale.emission_at = m_clock.now();
             sale.sale_items.removeAt(2);
             sale.sale_items.removeAt(0);
         }},
    };
    m_sat.script("");
    const auto cancelledOnBackend = [this](Sale& sale) {
        const std::string before = m_sat.lastCall();
        const int shown = static_cast<int>(m_navigation.events().size());
        m_controller.cancelSale(sale, QStringLiteral("motivo"));
        EXPECT_EQ(m_sat.lastCall(), before);
        EXPECT_TRUE(waitUntil([&] { return m_navigation.events().size() > shown; }));
        EXPECT_EQ(m_navigation.events().last(), QStringLiteral("success: Venda cancelada com sucesso!"));
        EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/" + std::to_string(*sale.id)), 1);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sale sale = issuedSale(3h + 15min);
        c.arrange(sale);
        cancelledOnBackend(sale);
    }
    SCOPED_TRACE("company outside SP");
    useCompany(2);
    Sale sale = issuedSale(1min);
    cancelledOnBackend(sale);
}

TEST_F(SalesCancellationTest, SatFailureIsRaisedTellsTheBackendNothingAndLeavesTheSaleOpen) {
    useSatCompany();
    Sale sale = issuedSale(10min);
    m_sat.script("12345|07007|1234|Cupom já cancelado||");
    try {
        m_controller.cancelSale(sale, QStringLiteral("motivo"));
        FAIL() << "the SAT failure was not raised";
    } catch (const FiscalError& error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Erro no cancelamento da ultima venda\n")));
    }
    EXPECT_FALSE(sale.canceled_at);
    EXPECT_FALSE(sale.reason_for_cancel);
    settle();
    EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/"), 0);
    EXPECT_FALSE(appDataFileExists("cancel_sale_" + std::to_string(*sale.id) + "_cfe.xml"));

    m_sat.script(replyWithDocument(cancellationDocument(), "07000").c_str());
    m_controller.cancelSale(sale, QStringLiteral("motivo"));
    EXPECT_TRUE(sale.canceled_at);
    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: Venda cancelada com sucesso!")); }));
    EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/"), 1);
}

// A cancellation whose reply tells nothing (lost, or with a document that cannot be read) is
// settled the same way before the operator is told it failed: the cancellation the device made
// is recorded and the backend told; without an answer, or with the device gone, the session is
// kept, and the next attempt asks about it instead of cancelling again.
TEST_F(SalesCancellationTest, ACancellationWhoseReplyTellsNothingIsSettledByAskingTheDevice) {
    const std::string keptCancellation =
        "{asked}" + replyWithDocument(cancellationDocument(), "07000").substr(5);
    const std::string damaged = replyWithDamagedDocument(cancellationDocument(), "07000");
    const QString unanswered = QStringLiteral(
        "O SAT não respondeu; o cupom fiscal pode ter sido cancelado. Cancele de novo para consultar o SAT.");
    const QString cancelling = QStringLiteral("Cancelando o cupom fiscal no SAT… (até 3 min)");
    const QString asking = QStringLiteral("Consultando o SAT sobre o cancelamento… (até 3 min)");
    const QString end = QStringLiteral("end");
    struct Case {
        const char* name;
        bool connected;
        std::string reply;
        bool goesAway;
        std::string lookUpReply;
        QString failure; // empty when cancelled
        QStringList waits;
    };
    const QStringList sentAndAsked = {cancelling, end, asking, end};
    const Case cases[] = {
        {"no device", false, "", false, "", QStringLiteral("SAT não está conectado."), {}},
        {"lost, kept reply", true, "", false, keptCancellation, QString(), sentAndAsked},
        {"lost, no such session", true, "", false, "{own}|11003|Sessão não existe||",
         QStringLiteral("11003 - Sessão não existe"), sentAndAsked},
        {"lost, no answer", true, "", false, "", unanswered, sentAndAsked},
        {"lost, device gone", true, "", true, keptCancellation, unanswered, {cancelling, end}},
        {"damaged document, kept reply", true, damaged, false, keptCancellation, QString(), sentAndAsked},
        {"damaged document, damaged kept reply", true, damaged, false, "{asked}" + damaged.substr(5),
         unanswered, sentAndAsked},
    };
    useSatCompany();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_navigation.clear();
        m_backend.clearRequests();
        Sale sale = issuedSale(10min);
        const std::string sessionFile = "cancel_sale_" + std::to_string(*sale.id) + "_sat_session.txt";
        m_sat.watchFile((m_folder.path() / "appdata" / sessionFile).c_str());
        m_sat.script(c.reply.c_str());
        m_sat.connect(c.connected);
        if (c.goesAway)
            m_sat.goAwayDuringNextCall();
        m_sat.scriptLookUp(c.lookUpReply.c_str());
        try {
            m_controller.cancelSale(sale, QStringLiteral("motivo"));
            EXPECT_TRUE(c.failure.isEmpty()) << "not raised";
        } catch (const FiscalError& error) {
            EXPECT_EQ(error.message(), QStringLiteral("Erro no cancelamento da ultima venda\n") + c.failure);
        }
        settle();
        EXPECT_EQ(m_navigation.waits(), c.waits);
        EXPECT_EQ(sale.cancel_xml.has_value(), c.failure.isEmpty());
        EXPECT_EQ(appDataFileExists("cancel_sale_" + std::to_string(*sale.id) + "_cfe.xml"),
                  c.failure.isEmpty());
        EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/"), c.failure.isEmpty() ? 1 : 0);
        EXPECT_EQ(appDataFileExists(sessionFile), c.failure == unanswered);
        if (c.failure != unanswered)
            continue;
        EXPECT_EQ(m_sat.watchedAtCall(), appDataFile(sessionFile));

        // The next attempt asks about the kept session and records what the device made.
        m_sat.connect(true);
        m_sat.scriptLookUp(keptCancellation.c_str());
        m_controller.cancelSale(sale, QStringLiteral("motivo"));
        EXPECT_EQ(sale.cancel_xml, QString::fromStdString(cancellationDocument()));
        EXPECT_TRUE(QString::fromUtf8(m_sat.lastCall()).startsWith(QStringLiteral("ConsultarNumeroSessao|")));
        EXPECT_FALSE(appDataFileExists(sessionFile));
        ASSERT_TRUE(waitUntil(
            [&] { return m_navigation.shows(QStringLiteral("success: Venda cancelada com sucesso!")); }));
    }
    m_sat.connect(true);
    m_sat.scriptLookUp("");
    m_sat.watchFile("");
}

// One fiscal step of a sale at a time, whichever screen starts it: a second issue or a
// cancellation while the first step waits for the backend is refused with what is under way, and
// sends nothing; once that step has ended the sale is free again.
TEST_F(SalesCancellationTest, OneFiscalStepOfASaleAtATime) {
    useSatCompany();
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    struct Case {
        const char* name;
        bool issueFirst; // else the cancellation
        QString underWay;
    };
    const Case cases[] = {
        {"an issue waiting for the products", true,
         QStringLiteral("A emissão do cupom fiscal desta venda já está em andamento; aguarde o resultado.")},
        {"a cancellation waiting for the backend", false,
         QStringLiteral("O cancelamento desta venda já está em andamento; aguarde o resultado.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        forgetKeptCfes();
        Sale sale = issuedSale(4h); // past the device's window: its cancellation is the backend's alone
        const std::string cancelPath = "/private/v1/pos/" + std::to_string(*sale.id);
        const std::string held =
            c.issueFirst ? "/private/v1/products/list" : cancelPath + "?reason_for_cancel=motivo";
        const int salesBefore = m_sat.calls("EnviarDadosVenda");
        const int cancellationsBefore = m_sat.calls("CancelarUltimaVenda");
        m_backend.hold(held);
        if (c.issueFirst)
            m_controller.emitNfe(*sale.id);
        else
            m_controller.cancelSale(sale, QStringLiteral("motivo"));
        ASSERT_TRUE(waitUntil([&] { return requestCount(c.issueFirst ? "GET" : "DELETE", held) == 1; }));

        Sale again = sale;
        for (const std::function<void()>& second : std::initializer_list<std::function<void()>>{
                 [&] { m_controller.emitNfe(*sale.id); },
                 [&] { m_controller.cancelSale(again, QStringLiteral("motivo")); }}) {
            try {
                second();
                ADD_FAILURE() << "not refused";
            } catch (const FiscalError& error) {
                EXPECT_EQ(error.message(), c.underWay);
            }
        }
        m_backend.release(held);
        settle();
        EXPECT_EQ(m_sat.calls("EnviarDadosVenda"), salesBefore + (c.issueFirst ? 1 : 0));
        EXPECT_EQ(m_sat.calls("CancelarUltimaVenda"), cancellationsBefore);
        EXPECT_EQ(requestCount("DELETE", cancelPath), c.issueFirst ? 0 : 1);
        EXPECT_FALSE(again.canceled_at);
        EXPECT_NO_THROW(SaleFiscalSteps::claim(*sale.id, SaleFiscalSteps::kIssue));
    }
}

// Before the backend is told of a cancellation, the device's side is settled: a kept issue
// session is asked about, a CF-e the device issued (found so, or in its file) is reported to the
// backend and cancelled on the device, and a kept cancellation session is asked about whatever the
// time since the CF-e. When the device cannot tell, or the report fails, nothing is cancelled at
// either end and the operator reads why.
TEST_F(SalesCancellationTest, TheDevicesSideIsSettledBeforeTheBackendIsTold) {
    const std::string keptCfe = "{asked}" + replyWithDocument(cfeDocument()).substr(5);
    const std::string keptCancellation =
        "{asked}" + replyWithDocument(cancellationDocument(), "07000").substr(5);
    const std::string noSuchSession = "{own}|11003|Sessão não existe||";
    const QString done = QStringLiteral("success: Venda cancelada com sucesso!");
    const QString notReported = QStringLiteral(
        "failure: Erro / Não foi possivel cancelar a venda! / O cupom fiscal da venda não pôde ser informado "
        "ao servidor (resposta inesperada do servidor (HTTP 422)); nada foi cancelado. / Fechar");
    const QString unanswered = QStringLiteral("Erro no cancelamento da ultima venda\nO SAT não respondeu; ");
    const QString mayBeIssued =
        unanswered + QStringLiteral("o cupom fiscal pode ter sido emitido. Use EMITIR "
                                    "NFE na venda e confira antes de cancelar.");
    const QString mayBeCancelled =
        unanswered + QStringLiteral("o cupom fiscal pode ter sido cancelado. Cancele "
                                    "de novo para consultar o SAT.");
    enum class Kept { IssueSession, CfeFile, CancellationSession };
    struct Case {
        const char* name;
        Kept kept;
        std::string lookUpReply;
        int reportStatus; // what the backend answers the CF-e's report with
        QString refusal;  // raised at once; empty when the cancellation goes on
        QString shown;    // how it ended, when it went on
        bool reported;    // the CF-e was reported to the backend
        bool onTheDevice; // the device was asked to cancel it
        bool canceled;    // the backend's sale ends CANCELED
    };
    const QString none;
    const Case cases[] = {
        {"issue session, issued", Kept::IssueSession, keptCfe, 200, none, done, true, true, true},
        {"issue session, nothing issued", Kept::IssueSession, noSuchSession, 200, none, done, false, false,
         true},
        {"issue session, no answer", Kept::IssueSession, "", 200, mayBeIssued, none, false, false, false},
        {"CF-e file the backend was not told of", Kept::CfeFile, "", 200, none, done, true, true, true},
        {"CF-e file whose report is refused", Kept::CfeFile, "", 422, none, notReported, true, false, false},
        {"cancellation session past the window, cancelled", Kept::CancellationSession, keptCancellation, 200,
         none, done, false, false, true},
        {"cancellation session past the window, no answer", Kept::CancellationSession, "", 200,
         mayBeCancelled, none, false, false, false},
    };
    useSatCompany();
    // The CF-e of the files and of the device was issued a quarter of an hour ago, wherever the test runs.
    m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600));
    m_sat.script(replyWithDocument(cancellationDocument(), "07000").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_navigation.clear();
        m_backend.clearRequests();
        m_backend.clearOverrides();
        forgetKeptCfes();
        m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                                {c.reportStatus, "application/json", R"({"content":{"result":"success"}})"});
        Sale sale = fetchSale(postSale()); // the backend knows no CF-e of it
        const std::string id = std::to_string(*sale.id);
        std::string session;
        switch (c.kept) {
        case Kept::IssueSession:
            session = "sale_" + id + "_sat_session.txt";
            break;
        case Kept::CfeFile:
            keepInAppData("sale_" + id + "_cfe.xml", cfeDocument());
            break;
        case Kept::CancellationSession:
            sale = issuedSale(5h);
            session = "cancel_sale_" + std::to_string(*sale.id) + "_sat_session.txt";
            break;
        }
        if (!session.empty())
            keepInAppData(session, "54321");
        m_sat.scriptLookUp(c.lookUpReply.c_str());
        const int cancellationsBefore = m_sat.calls("CancelarUltimaVenda");
        try {
            m_controller.cancelSale(sale, QStringLiteral("motivo"));
            EXPECT_TRUE(c.refusal.isEmpty()) << "not refused";
        } catch (const FiscalError& error) {
            EXPECT_EQ(error.message(), c.refusal);
        }
        settle();
        EXPECT_EQ(m_navigation.events().isEmpty() ? QString() : m_navigation.events().last(), c.shown);
        ASSERT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), c.reported ? 1 : 0);
        if (c.reported) {
            EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["access_key"], kAccessKey);
        }
        EXPECT_EQ(m_sat.calls("CancelarUltimaVenda"), cancellationsBefore + (c.onTheDevice ? 1 : 0));
        const bool cancelledOnTheDevice =
            c.onTheDevice || (c.kept == Kept::CancellationSession && c.canceled);
        EXPECT_EQ(appDataFileExists("cancel_sale_" + std::to_string(*sale.id) + "_cfe.xml"),
                  cancelledOnTheDevice);
        EXPECT_EQ(requestCount("DELETE", "/private/v1/pos/" + std::to_string(*sale.id)), c.canceled ? 1 : 0);
        EXPECT_EQ(fetchSale(*sale.id).status == QStringLiteral("CANCELED"), c.canceled);
        if (!c.refusal.isEmpty()) {
            EXPECT_FALSE(sale.canceled_at);
            EXPECT_FALSE(sale.reason_for_cancel);
        }
        if (!session.empty()) {
            EXPECT_EQ(appDataFileExists(session), !c.refusal.isEmpty());
        }
    }
    m_sat.scriptLookUp("");
}

// A cancellation belongs to the session it was asked in: once the operator has signed out, the
// report's late answer calls no device and sends the backend nothing more.
TEST_F(SalesCancellationTest, ACancellationWhoseSessionEndsGoesNoFurther) {
    useSatCompany();
    m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600));
    m_sat.script(replyWithDocument(cancellationDocument(), "07000").c_str());
    forgetKeptCfes();
    Sale sale = fetchSale(postSale()); // the backend knows no CF-e of it
    const std::string cancelPath = "/private/v1/pos/" + std::to_string(*sale.id);
    keepInAppData("sale_" + std::to_string(*sale.id) + "_cfe.xml", cfeDocument());
    const std::string report = "/private/v1/pos/cfe_issue";
    const int cancellationsBefore = m_sat.calls("CancelarUltimaVenda");
    m_backend.hold(report);
    m_controller.cancelSale(sale, QStringLiteral("motivo"));
    ASSERT_TRUE(waitUntil([&] { return requestCount("PUT", report) == 1; }));
    m_navigation.endSession();
    m_backend.release(report);
    settle();

    EXPECT_EQ(m_sat.calls("CancelarUltimaVenda"), cancellationsBefore);
    EXPECT_EQ(requestCount("DELETE", cancelPath), 0);
    EXPECT_NE(fetchSale(*sale.id).status, QStringLiteral("CANCELED"));
    EXPECT_EQ(
        m_navigation.events(),
        QStringList{QStringLiteral("failure: Erro / Não foi possivel cancelar a venda! / a sessão em que o "
                                   "cancelamento foi pedido foi encerrada; nada foi cancelado / Fechar")});
}

// What this computer keeps under a sale's number is taken only for the sale it was kept for: a
// backend whose database was replaced numbers its sales afresh, and the documents of an earlier sale
// of that number are set aside (never deleted) for the new one to go on as if they were not there,
// while its sessions are judged by what the device answers. The mark tells the sale by its creation
// instant, whatever form the backend writes it in, not by a total the backend may change. A file
// kept before files were marked is taken by its content: a CF-e of the sale's total, not issued
// before the sale, whose key no other sale keeps, a cancellation of the sale's own CF-e, a SAT
// session the device answers with a document that could be the sale's. So is a file beside a mark
// that does not tell whose it is, however it came to lack the sale's creation time or total. An
// issue session answered with a document issued since the sale, which is not its CF-e, is not set
// aside: it may hide what the device did with the sale. A cancellation session answered with
// anything but the cancellation of the sale's CF-e is, and the CF-e is cancelled anew; so is an issue
// session answered with a document that is not the sale's, as a sale whose CF-e is known is
// cancelled. A session kept before the mark is judged so even once the sale's first file has marked
// them all. An issue session this sale's own attempt kept under the mark is asked about again when the
// device answers with a document issued since the sale; one it answers with a document issued before
// the sale was made never reached the device, and is set aside like another sale's. The device's time
// is its Brasília wall clock on a computer of any zone, however the backend writes the creation.
TEST_F(SalesCancellationTest, WhatIsKeptUnderASalesNumberIsTakenOnlyForThatSale) {
    const std::string otherKey = "35261211222333000181590000123450000999999999";
    const QString answeredAnothers = QStringLiteral(
        "failure: Erro / O SAT respondeu com um cupom fiscal que não é o desta venda; o cupom "
        "desta venda pode ter sido emitido. / Use EMITIR NFE para consultar antes de emitir de "
        "novo. / Fechar");
    const QString answeredACancellation = QStringLiteral(
        "failure: Erro / O SAT respondeu com o cancelamento de um cupom fiscal, não com o cupom desta "
        "venda; o cupom desta venda pode ter sido emitido. / Use EMITIR NFE para consultar antes de "
        "emitir de novo. / Fechar");
    enum class Step { Issue, CancelNeverIssued, CancelIssued };
    // The mark beside the files: none, the sale's (as this version writes it, written when the
    // backend's total was another, with the creation time in UTC, or as an earlier version wrote it
    // without the zone), another sale's, or one that does not tell whose they are (the number alone,
    // nulls as one written for a sale the backend sent without them, values of the wrong type, no
    // total, no creation time, or an earlier version's wall clock of another zone than the backend
    // writes now).
    enum class Mark {
        None,
        ThisSale,
        ThisSaleOfAnotherTotal,
        ThisSaleInUtc,
        ThisSaleWithoutZone,
        EarlierVersionsOfAnotherWallClock,
        AnotherSale,
        NumberAlone,
        Nulls,
        WrongTypes,
        NoTotal,
        NoCreationTime
    };
    struct Kept {
        std::string suffix; // of the file's name, after "sale_<id>_"
        std::string content;
        bool cancellation = false; // "cancel_sale_<id>_..."
    };
    struct Case {
        const char* name;
        Step step;
        Mark mark;
        std::vector<Kept> kept;
        int sent;             // sales (or cancellations) sent to the device
        int asked;            // sessions asked about
        std::string reported; // the access key reported to the backend; empty: none
        bool setAside;        // the kept files were moved aside
        bool cancelledAtTheBackend;
        std::string lookUp = {};               // what the device keeps for the sessions asked about; empty: a
                                               // CF-e of the sale's total under another access key
        bool keptUnderTheMark = false;         // the kept files are newer than the mark, not older
        QString told = {};                     // what the operator reads first; empty: not checked
        bool sentWithoutCreationTime = false;  // the backend's sale, once the files are kept
        const char* computersZone = nullptr;   // this computer's zone; none: the test's own
        Written written = Written::WithOffset; // how the backend writes the sale's creation
    };
    const auto keptCfe = [](const std::string& document) {
        return "{asked}" + replyWithDocument(document).substr(5);
    };
    const auto keptCancellation = [](const std::string& document) {
        return "{asked}" + replyWithDocument(document, "07000").substr(5);
    };
    const Kept otherCfe{"cfe.xml", cfeDocument(otherKey)};
    const Kept ownCfe{"cfe.xml", cfeDocument()};
    const Kept issueSession{"sat_session.txt", "54321"};
    const Kept cancellationSession{"sat_session.txt", "54321", true};
    const Kept otherCancellation{"cfe.xml", cancellationDocument(otherKey), true};
    const Kept ownCancellation{"cfe.xml", cancellationDocument(), true};
    const Kept costlierCfe{"cfe.xml", cfeDocument(otherKey, "999.99")}; // another sale's, of another total
    const std::string anotherSalesCfe = keptCfe(cfeDocument(otherKey, "62.80", kIssuedTheDayBefore));
    const std::string ownCfeOfTheDevice = keptCfe(cfeDocument());
    const std::string anotherCfesCancellation = keptCancellation(cancellationDocument(otherKey));
    // Documents the device issued under keys no file of this computer holds.
    const std::string earlierKey = "35261211222333000181590000123450000777777777";
    const std::string laterKey = "35261211222333000181590000123450000888888888";
    const std::string laterCfeOfAnotherTotal = keptCfe(cfeDocument(laterKey, "10.00"));
    const std::string laterCancellation = keptCancellation(cancellationDocument(laterKey));
    const Case cases[] = {
        {"another sale's CF-e, issued",
         Step::Issue,
         Mark::AnotherSale,
         {otherCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"another sale's CF-e, cancelled",
         Step::CancelNeverIssued,
         Mark::AnotherSale,
         {otherCfe},
         0,
         0,
         "",
         true,
         true},
        {"another sale's issue session, answered with that sale's CF-e",
         Step::Issue,
         Mark::AnotherSale,
         {issueSession},
         1,
         1,
         kAccessKey,
         true,
         false,
         anotherSalesCfe},
        {"another sale's mark beside an issue session answered with the sale's CF-e",
         Step::Issue,
         Mark::AnotherSale,
         {issueSession},
         0,
         1,
         kAccessKey,
         false,
         false,
         ownCfeOfTheDevice},
        {"another sale's mark beside a cancellation session answered with the sale's cancellation",
         Step::CancelIssued,
         Mark::AnotherSale,
         {cancellationSession},
         0,
         1,
         "",
         false,
         true,
         keptCancellation(cancellationDocument())},
        {"another sale's cancellation document",
         Step::CancelIssued,
         Mark::AnotherSale,
         {otherCancellation},
         1,
         0,
         "",
         true,
         true},
        {"this sale's CF-e", Step::Issue, Mark::ThisSale, {ownCfe}, 0, 0, kAccessKey, false, false},
        {"this sale's CF-e, marked when the backend's total was another",
         Step::Issue,
         Mark::ThisSaleOfAnotherTotal,
         {ownCfe},
         0,
         0,
         kAccessKey,
         false,
         false},
        {"this sale's issue session, marked when the backend's total was another",
         Step::Issue,
         Mark::ThisSaleOfAnotherTotal,
         {issueSession},
         0,
         1,
         kAccessKey,
         false,
         false,
         ownCfeOfTheDevice,
         true},
        {"this sale's issue session, marked with its creation time in UTC",
         Step::Issue,
         Mark::ThisSaleInUtc,
         {issueSession},
         0,
         1,
         kAccessKey,
         false,
         false,
         ownCfeOfTheDevice,
         true},
        {"this sale's CF-e, marked by an earlier version without the zone",
         Step::Issue,
         Mark::ThisSaleWithoutZone,
         {ownCfe},
         0,
         0,
         kAccessKey,
         false,
         false},
        {"this sale's CF-e, marked by an earlier version with the wall clock of another zone",
         Step::Issue,
         Mark::EarlierVersionsOfAnotherWallClock,
         {ownCfe},
         0,
         0,
         kAccessKey,
         false,
         false},
        {"another total's CF-e, marked by an earlier version with the wall clock of another zone",
         Step::Issue,
         Mark::EarlierVersionsOfAnotherWallClock,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"this sale's cancellation document",
         Step::CancelIssued,
         Mark::ThisSale,
         {ownCancellation},
         0,
         0,
         "",
         false,
         true},
        {"a CF-e kept before the mark, of the sale's total",
         Step::Issue,
         Mark::None,
         {ownCfe},
         0,
         0,
         kAccessKey,
         false,
         false},
        {"a CF-e kept before the mark, of another total",
         Step::Issue,
         Mark::None,
         {{"cfe.xml", cfeDocument(otherKey, "10.00")}},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"a CF-e kept before the mark, of the sale's total, issued the day before the sale",
         Step::Issue,
         Mark::None,
         {{"cfe.xml", cfeDocument(earlierKey, "93.80", kIssuedTheDayBefore)}},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"a cancellation kept before the mark, of another CF-e",
         Step::CancelIssued,
         Mark::None,
         {otherCancellation},
         1,
         0,
         "",
         true,
         true},
        {"a mark of the number alone",
         Step::Issue,
         Mark::NumberAlone,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"a mark of nulls", Step::Issue, Mark::Nulls, {costlierCfe}, 1, 0, kAccessKey, true, false},
        {"a mark of the wrong types",
         Step::Issue,
         Mark::WrongTypes,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"a mark without the total",
         Step::Issue,
         Mark::NoTotal,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"a mark without the creation time",
         Step::Issue,
         Mark::NoCreationTime,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false},
        {"another sale's mark, to a sale the backend sends without its creation time",
         Step::Issue,
         Mark::AnotherSale,
         {costlierCfe},
         1,
         0,
         kAccessKey,
         true,
         false,
         "",
         false,
         {},
         true},
        {"an issue session kept before the mark, answered with another sale's CF-e",
         Step::Issue,
         Mark::None,
         {issueSession},
         1,
         1,
         kAccessKey,
         true,
         false,
         anotherSalesCfe},
        {"an issue session kept before the mark, answered with a CF-e of the sale's total issued the day "
         "before the sale",
         Step::Issue,
         Mark::None,
         {issueSession},
         1,
         1,
         kAccessKey,
         true,
         false,
         keptCfe(cfeDocument(earlierKey, "93.80", kIssuedTheDayBefore))},
        {"an issue session kept before the mark, answered with a CF-e of another total issued since the sale",
         Step::Issue,
         Mark::None,
         {issueSession},
         0,
         1,
         "",
         false,
         false,
         laterCfeOfAnotherTotal,
         false,
         answeredAnothers},
        {"an issue session kept before the mark, answered with a cancellation made the day before the sale",
         Step::Issue,
         Mark::None,
         {issueSession},
         1,
         1,
         kAccessKey,
         true,
         false,
         keptCancellation(cancellationDocument(earlierKey, kIssuedTheDayBefore))},
        {"an issue session kept before the mark, answered with a cancellation made since the sale",
         Step::Issue,
         Mark::None,
         {issueSession},
         0,
         1,
         "",
         false,
         false,
         laterCancellation,
         false,
         answeredACancellation},
        {"an issue session left behind, answered with a CF-e that is not the sale's, as the sale is "
         "cancelled",
         Step::CancelIssued,
         Mark::None,
         {issueSession},
         1,
         1,
         "",
         true,
         true,
         laterCfeOfAnotherTotal},
        {"an issue session left behind, answered with a cancellation, as the sale is cancelled",
         Step::CancelIssued,
         Mark::None,
         {issueSession},
         1,
         1,
         "",
         true,
         true,
         laterCancellation},
        {"an issue session kept before the mark, answered with the sale's CF-e",
         Step::Issue,
         Mark::None,
         {issueSession},
         0,
         1,
         kAccessKey,
         false,
         false,
         keptCfe(cfeDocument())},
        {"a cancellation session kept before the mark, answered with another CF-e's cancellation",
         Step::CancelIssued,
         Mark::None,
         {cancellationSession},
         1,
         1,
         "",
         true,
         true,
         anotherCfesCancellation},
        {"a cancellation session kept before the mark, answered with the sale's cancellation",
         Step::CancelIssued,
         Mark::None,
         {cancellationSession},
         0,
         1,
         "",
         false,
         true,
         keptCancellation(cancellationDocument())},
        {"a cancellation session kept before the sale's files were marked, answered with another CF-e's "
         "cancellation",
         Step::CancelIssued,
         Mark::ThisSale,
         {cancellationSession},
         1,
         1,
         "",
         true,
         true,
         anotherCfesCancellation},
        {"a cancellation session kept before the mark, answered with a CF-e",
         Step::CancelIssued,
         Mark::None,
         {cancellationSession},
         1,
         1,
         "",
         true,
         true,
         laterCfeOfAnotherTotal},
        {"this sale's cancellation session, kept under its mark, answered with another CF-e's cancellation",
         Step::CancelIssued,
         Mark::ThisSale,
         {cancellationSession},
         1,
         1,
         "",
         true,
         true,
         anotherCfesCancellation,
         true},
        // The device holds an older sale's CF-e under the number: this sale's call never reached it.
        {.name = "this sale's issue session, kept under its mark, answered with an older sale's CF-e",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 1,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = true,
         .cancelledAtTheBackend = false,
         .lookUp = anotherSalesCfe,
         .keptUnderTheMark = true},
        {.name = "this sale's issue session, kept under its mark, answered with an older sale's CF-e, as the "
                 "sale is cancelled",
         .step = Step::CancelNeverIssued,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = "",
         .setAside = true,
         .cancelledAtTheBackend = true,
         .lookUp = anotherSalesCfe,
         .keptUnderTheMark = true},
        {.name = "this sale's issue session, kept under its mark, answered with an older cancellation",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 1,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = true,
         .cancelledAtTheBackend = false,
         .lookUp = keptCancellation(cancellationDocument(earlierKey, kIssuedTheDayBefore)),
         .keptUnderTheMark = true},
        // Issued since the sale, the answer may be a later call under the number hiding this sale's.
        {.name =
             "this sale's issue session, kept under its mark, answered with a CF-e of another total issued "
             "since the sale",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = "",
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = laterCfeOfAnotherTotal,
         .keptUnderTheMark = true,
         .told = answeredAnothers},
        {.name =
             "this sale's issue session, kept under its mark, answered with a cancellation made since the "
             "sale",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = "",
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = laterCancellation,
         .keptUnderTheMark = true,
         .told = answeredACancellation},
        // The device's Brasília wall clock and the backend's creation, on computers of other zones.
        {.name =
             "this sale's issue session, kept under its mark, answered with its CF-e, on a computer in UTC",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = ownCfeOfTheDevice,
         .keptUnderTheMark = true,
         .computersZone = "UTC"},
        {.name =
             "this sale's issue session, kept under its mark, answered with its CF-e, on a computer east of "
             "UTC, the creation written in UTC",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = ownCfeOfTheDevice,
         .keptUnderTheMark = true,
         .computersZone = "Asia/Tokyo",
         .written = Written::InUtc},
        {.name =
             "this sale's issue session, kept under its mark, answered with its CF-e, on a computer in UTC, "
             "the creation written without its zone",
         .step = Step::Issue,
         .mark = Mark::ThisSale,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = ownCfeOfTheDevice,
         .keptUnderTheMark = true,
         .computersZone = "UTC",
         .written = Written::WithoutZone},
        {.name =
             "a CF-e kept before the mark, of the sale's total, on a computer in UTC, the creation written "
             "in UTC",
         .step = Step::Issue,
         .mark = Mark::None,
         .kept = {ownCfe},
         .sent = 0,
         .asked = 0,
         .reported = kAccessKey,
         .setAside = false,
         .cancelledAtTheBackend = false,
         .computersZone = "UTC",
         .written = Written::InUtc},
        {.name =
             "an issue session kept before the mark, answered with the sale's CF-e, on a computer east of "
             "UTC, the creation written without its zone",
         .step = Step::Issue,
         .mark = Mark::None,
         .kept = {issueSession},
         .sent = 0,
         .asked = 1,
         .reported = kAccessKey,
         .setAside = false,
         .cancelledAtTheBackend = false,
         .lookUp = ownCfeOfTheDevice,
         .computersZone = "Asia/Tokyo",
         .written = Written::WithoutZone},
        {.name = "a CF-e kept before the mark, of the sale's total, issued the day before the sale, on a "
                 "computer in UTC, the creation written without its zone",
         .step = Step::Issue,
         .mark = Mark::None,
         .kept = {{"cfe.xml", cfeDocument(earlierKey, "93.80", kIssuedTheDayBefore)}},
         .sent = 1,
         .asked = 0,
         .reported = kAccessKey,
         .setAside = true,
         .cancelledAtTheBackend = false,
         .computersZone = "UTC",
         .written = Written::WithoutZone},
    };
    // The mark of the form `mark` of the files kept for the sale of `own`; nullopt for none.
    const auto markOfForm = [](Mark mark, SaleIdentity own) -> std::optional<Json> {
        Json json = own.toJson();
        switch (mark) {
        case Mark::None:
            return std::nullopt;
        case Mark::ThisSale:
            return json;
        case Mark::ThisSaleOfAnotherTotal:
            own.totalCents = *own.totalCents + 100;
            return own.toJson();
        case Mark::ThisSaleInUtc:
            own.createdAt = own.createdAt->toUTC();
            return own.toJson();
        case Mark::ThisSaleWithoutZone:
            own.createdAt = QDateTime(own.createdAt->date(), own.createdAt->time(), Qt::LocalTime);
            return own.toJson();
        case Mark::EarlierVersionsOfAnotherWallClock: // the backend wrote the time in another zone then
            own.createdAt =
                QDateTime(own.createdAt->date(), own.createdAt->time().addSecs(3 * 3600), Qt::LocalTime);
            return own.toJson();
        case Mark::AnotherSale: // numbered before the backend's
            own.createdAt =
                QDateTime(QDate(2020, 1, 2), QTime(8, 0), Qt::LocalTime).toOffsetFromUtc(-3 * 3600);
            return own.toJson();
        case Mark::NumberAlone:
            return Json{{"id", own.id}};
        case Mark::Nulls:
            own.createdAt.reset();
            own.totalCents.reset();
            own.cashierId.reset();
            return own.toJson();
        case Mark::WrongTypes:
            return Json{
                {"id", own.id}, {"created_at", 20261214}, {"total_cents", "9380"}, {"cashier_id", "1"}};
        case Mark::NoTotal:
            json.erase("total_cents");
            return json;
        case Mark::NoCreationTime:
            json.erase("created_at");
            return json;
        }
        return std::nullopt;
    };
    useSatCompany();
    m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 30), Qt::OffsetFromUTC, -3 * 3600));
    m_backend.overrideRoute("PUT", "/private/v1/pos/cfe_issue",
                            {200, "application/json", R"({"content":{"result":"success"}})"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_navigation.clear();
        m_printed.clear();
        m_backend.clearRequests();
        forgetKeptCfes();
        std::optional<testsupport::ComputerZone> zone;
        if (c.computersZone)
            zone.emplace(c.computersZone);
        Sale sale = c.step == Step::CancelIssued ? issuedSale(10min) : fetchSale(postSale(c.written));
        const std::string id = std::to_string(*sale.id);
        std::vector<std::string> names;
        for (const Kept& kept : c.kept) {
            names.push_back((kept.cancellation ? "cancel_sale_" : "sale_") + id + "_" + kept.suffix);
            keepInAppData(names.back(), kept.content);
        }
        if (const std::optional<Json> mark = markOfForm(c.mark, *SaleIdentity::of(sale))) {
            names.push_back("sale_" + id + "_kept_for.json");
            keepInAppData(names.back(), mark->dump());
            // Written an hour before the others: the mark, or the files an earlier installation left.
            for (std::size_t file = c.keptUnderTheMark ? c.kept.size() : 0;
                 file < (c.keptUnderTheMark ? names.size() : c.kept.size()); ++file)
                std::filesystem::last_write_time(m_folder.path() / "appdata" / names[file],
                                                 std::filesystem::file_time_type::clock::now() - 1h);
        }
        if (c.sentWithoutCreationTime) {
            m_backend.withData([&sale](standin::BackendData& data) {
                (*standin::BackendData::byId(data.sales, *sale.id))["created_at"] = nullptr;
            });
        }
        m_sat.script(c.step == Step::Issue ? replyWithDocument(cfeDocument()).c_str()
                                           : replyWithDocument(cancellationDocument(), "07000").c_str());
        m_sat.scriptLookUp(c.lookUp.empty() ? keptCfe(cfeDocument(otherKey)).c_str() : c.lookUp.c_str());
        const std::string sending = c.step == Step::Issue ? "EnviarDadosVenda" : "CancelarUltimaVenda";
        const int sentBefore = m_sat.calls(sending.c_str());
        const int askedBefore = m_sat.calls("ConsultarNumeroSessao");
        if (c.step == Step::Issue)
            m_controller.emitNfe(*sale.id);
        else
            try {
                m_controller.cancelSale(sale, QStringLiteral("motivo"));
            } catch (const FiscalError& refused) {
                ADD_FAILURE() << "refused: " << refused.message().toStdString();
                continue;
            }
        ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
        settle();

        if (!c.told.isEmpty()) {
            EXPECT_EQ(m_navigation.events().first(), c.told);
        }
        EXPECT_EQ(m_sat.calls(sending.c_str()), sentBefore + c.sent);
        EXPECT_EQ(m_sat.calls("ConsultarNumeroSessao"), askedBefore + c.asked);
        ASSERT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), c.reported.empty() ? 0 : 1);
        if (!c.reported.empty()) {
            EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["access_key"], c.reported);
        }
        EXPECT_EQ(fetchSale(*sale.id).status == QStringLiteral("CANCELED"), c.cancelledAtTheBackend);
        // What was set aside is still there, under another name.
        for (std::size_t file = 0; file < names.size(); ++file) {
            SCOPED_TRACE(names[file]);
            const std::vector<std::string> aside = keptAside(names[file]);
            if (file < c.kept.size())
                EXPECT_EQ(aside, c.setAside ? std::vector<std::string>{c.kept[file].content}
                                            : std::vector<std::string>{});
            else // the mark: one that cannot tell whose the files are is written anew for the sale
                EXPECT_EQ(aside.size(), c.mark == Mark::AnotherSale && !c.sentWithoutCreationTime ? 1U : 0U);
        }
    }
    m_sat.scriptLookUp("");
}

// A sale's CF-e goes out while the device is going away: its reply is lost and its session stays
// kept under the sale's mark, while the device still holds an older sale's CF-e of the day before
// under that number. " EMITIR NFE" sets the session aside and issues the sale once, under a new
// number, reported under its key. On a computer in UTC, the sale's cancellation an hour later, from
// the sale as the backend holds it (its emission time given back without a zone), cancels that CF-e
// on the device, then the sale.
TEST_F(SalesCancellationTest, ASaleTheDeviceNeverSawUnderItsKeptSessionIsIssuedOnceThenItsCfeCancelled) {
    const testsupport::ComputerZone computer("UTC");
    const std::string olderKey = "35261211222333000181590000123450000777777777";
    useSatCompany();
    m_clock.set(QDateTime(QDate(2026, 12, 14), QTime(9, 15), Qt::OffsetFromUTC, -3 * 3600));
    m_backend.clearOverrides(); // the backend keeps the CF-e reported to it
    forgetKeptCfes();
    const qint64 saleId = postSale();
    const std::string sessionFile = "sale_" + std::to_string(saleId) + "_sat_session.txt";
    m_sat.script("");
    m_sat.goAwayDuringNextCall();
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    settle();
    const std::optional<int> kept = KeptSatSession::read(QString::fromStdString(sessionFile));
    ASSERT_TRUE(kept);

    m_navigation.clear();
    m_sat.connect(true);
    m_sat.scriptLookUp(
        ("{asked}" + replyWithDocument(cfeDocument(olderKey, "62.80", kIssuedTheDayBefore)).substr(5))
            .c_str());
    m_sat.script(replyWithDocument(cfeDocument()).c_str());
    const int sentBefore = m_sat.calls("EnviarDadosVenda");
    m_controller.emitNfe(saleId);
    ASSERT_TRUE(waitUntil([&] { return !m_printed.isEmpty(); }));
    settle();
    EXPECT_EQ(m_navigation.events().first(), QStringLiteral("snackbar: Cupom Fiscal Emitido com sucesso"));
    EXPECT_EQ(m_sat.calls("EnviarDadosVenda"), sentBefore + 1);
    const QStringList sent = QString::fromUtf8(m_sat.lastCall()).split(QLatin1Char('|'));
    EXPECT_EQ(sent.first(), QStringLiteral("EnviarDadosVenda"));
    EXPECT_NE(sent.value(1).toInt(), *kept);
    EXPECT_EQ(keptAside(sessionFile), std::vector<std::string>{std::to_string(*kept)});
    EXPECT_FALSE(appDataFileExists(sessionFile));
    ASSERT_EQ(requestCount("PUT", "/private/v1/pos/cfe_issue"), 1);
    EXPECT_EQ(Json::parse(requestBody("PUT", "/private/v1/pos/cfe_issue"))["access_key"], kAccessKey);

    m_clock.set(m_clock.now().addSecs(3600));
    m_navigation.clear();
    m_sat.script(replyWithDocument(cancellationDocument(), "07000").c_str());
    const int cancelledBefore = m_sat.calls("CancelarUltimaVenda");
    Sale sale = fetchSale(saleId);
    ASSERT_EQ(sale.access_key, QString::fromLatin1(kAccessKey));
    ASSERT_TRUE(sale.emission_at);
    m_controller.cancelSale(sale, QStringLiteral("motivo"));
    ASSERT_TRUE(waitUntil(
        [&] { return m_navigation.shows(QStringLiteral("success: Venda cancelada com sucesso!")); }));
    EXPECT_EQ(m_sat.calls("CancelarUltimaVenda"), cancelledBefore + 1);
    EXPECT_EQ(QString::fromUtf8(m_sat.lastCall()).section(QLatin1Char('|'), 3, 3),
              QStringLiteral("CFe") + QLatin1String(kAccessKey));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("CANCELED"));
    m_sat.scriptLookUp("");
}

TEST_F(SalesCancellationTest, BackendRefusalShowsTheErrorWithWhy) {
    useCompany(2);
    Sale sale = fetchSale(postSale());
    m_backend.overrideRoute("DELETE", "/private/v1/pos/" + std::to_string(*sale.id),
                            {422, "application/json", "{}"});
    m_controller.cancelSale(sale, QStringLiteral("motivo"));
    ASSERT_TRUE(waitUntil([&] { return !m_navigation.events().isEmpty(); }));
    EXPECT_EQ(m_navigation.events(),
              QStringList{QStringLiteral("failure: Erro / Não foi possivel cancelar a venda! / "
                                         "resposta inesperada do servidor (HTTP 422) / Fechar")});
}

} // namespace
