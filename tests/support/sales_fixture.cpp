#include "support/sales_fixture.h"

#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/records/sale_identity.h"
#include "core/records/service.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/await_answer.h"
#include "support/no_request_under_way.h"

namespace testsupport {
namespace {

constexpr const char* kToken = "sales-test-token";

store::Box& sessionBox(const QString& folder, std::shared_ptr<FakeFileSystem> disk) {
    // The store singleton is closed first, so an earlier test's session is not reused.
    store::LocalStore::instance().close();
    return store::openSessionStore(folder, std::make_shared<FakeSecretStore>(), std::move(disk));
}

standin::BackendServer& sharedBackend() {
    static standin::BackendServer server;
    // Port 0 means not started yet; the static lives for the whole executable, so only the first
    // fixture starts it.
    if (server.port() == 0)
        server.start();
    return server;
}

} // namespace

SalesFixture::SalesFixture() : m_backend(sharedBackend()) {
    const QString root = QString::fromStdString(m_folder.path().string());
    qputenv("QUORVEL_APPDATA_DIR", (root + QStringLiteral("/appdata")).toUtf8());
    m_backend.clearOverrides();
    m_backend.clearRequests();
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(m_backend.baseUrl()));
    m_cashierId = m_backend.withData([](standin::BackendData& data) {
        data.sessions[kToken] = standin::Session{1, 1};
        // An open cashier left by an earlier test is reused rather than a second one being added.
        if (const Json* open = data.openCashier())
            return (*open)["id"].get<long long>();
        const long long id = data.newId();
        data.cashiers.push_back(
            Json{{"id", id}, {"status", "OPEN"}, {"opened_by", 1}, {"start_amount", "100.00"}});
        return id;
    });
    store::Box& box = sessionBox(root, m_disk);
    box.write(StorageService::kAuthToken, QString::fromLatin1(kToken));
    useCompany(2);
    // Sales sent to the printer are collected in m_printed; the destructor sets the printer back
    // to null.
    SalesController::setFiscalReceiptPrinter([this](const Sale& sale) { m_printed.push_back(sale); });
}

SalesFixture::~SalesFixture() {
    SalesController::setFiscalReceiptPrinter(nullptr);
    store::LocalStore::instance().close();
    AppSettings::clearOverrides();
    qunsetenv("QUORVEL_APPDATA_DIR");
}

// The fiscal work of a sale outlives its controller (it belongs to the application), so it ends
// here rather than running on into the next test, printing through its printer and navigating
// its screens.
void SalesFixture::TearDown() {
    settle();
}

void SalesFixture::settle() {
    EXPECT_TRUE(waitUntilNoRequestUnderWay()) << "a request to the backend never ended";
}

void SalesFixture::useCompany(qint64 companyId, const Json& changes) {
    Json company = m_backend.withData([companyId](standin::BackendData& data) {
        data.sessions[kToken].companyId = companyId;
        return *standin::BackendData::byId(data.companies, companyId);
    });
    company.update(changes);
    store::Box& box = StorageService::storage();
    box.write(StorageService::kCompanyId, companyId);
    box.write(StorageService::kCompany, store::StoreValue::fromRecord(Company::fromJson(company)));
}

const Json& SalesFixture::saleItems() {
    static const Json items = Json::parse(R"([
        {"item_type": "Product", "item_id": 1, "price": 32.9, "qty": 2.0, "discount": 0.0, "subtotal": 65.8},
        {"item_type": "Service", "item_id": 1, "price": 50.0, "qty": 1.0, "discount": 0.0, "subtotal": 50.0},
        {"item_type": "Product", "item_id": 2, "price": 29.9, "qty": 1.0, "discount": 1.9, "subtotal": 28.0}])");
    return items;
}

const Json& SalesFixture::salePayments() {
    static const Json payments = Json::parse(R"([
        {"payment_method_id": 1, "amount": 100.0, "change": 0, "parcels": "1"},
        {"payment_method_id": 2, "amount": 43.8, "change": 0, "parcels": "1"}])");
    return payments;
}

qint64 SalesFixture::postSale() {
    // The amounts agree with saleItems and salePayments. The items sum to 143.8 (65.8 + 50.0 +
    // 28.0), the payments cover it (100.0 + 43.8), and 143.8 plus the 1.9 discount is 145.7.
    const ApiResult<SaleIdentity> posted = await(
        ApiService::postSales(std::nullopt, 143.8, 145.7, 1.9, m_cashierId, 1, saleItems(), salePayments()));
    EXPECT_TRUE(posted.ok()) << (posted.ok() ? "" : posted.error().message.toStdString());
    return posted.ok() ? posted.value().id : 0;
}

Sale SalesFixture::fetchSale(qint64 saleId) {
    const ApiResult<Sale> fetched = await(ApiService::getSale(saleId));
    if (!fetched.ok()) {
        ADD_FAILURE() << "sale " << saleId << " not fetched";
        return Sale{};
    }
    return fetched.value();
}

std::string SalesFixture::requestBody(const std::string& method, const std::string& pathStart) const {
    std::string body;
    for (const standin::LoggedRequest& request : m_backend.requests())
        if (request.method == method && request.target.rfind(pathStart, 0) == 0)
            body = request.body;
    return body;
}

int SalesFixture::requestCount(const std::string& method, const std::string& pathStart) const {
    int count = 0;
    for (const standin::LoggedRequest& request : m_backend.requests())
        count += request.method == method && request.target.rfind(pathStart, 0) == 0;
    return count;
}

std::string SalesFixture::appDataFile(const std::string& name) const {
    return readFile(m_folder.path() / "appdata" / name);
}

bool SalesFixture::appDataFileExists(const std::string& name) const {
    return std::filesystem::exists(m_folder.path() / "appdata" / name);
}

} // namespace testsupport
