#include "support/screen_fixture.h"

#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "core/backend/api_service.h"
#include "core/records/company.h"
#include "core/session/storage_service.h"
#include "support/wait_until.h"

#include <QLabel>
#include <QTest>

namespace testsupport {

ScreenFixture::ScreenFixture() {
    qputenv("QUORVEL_APPDATA_DIR", QByteArray::fromStdString(appData.path().string()));
    window.resize(1280, 800);
    window.show();
    auto signedIn =
        ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123"));
    EXPECT_TRUE(waitUntil([&] { return signedIn.isFinished(); }));
    EXPECT_TRUE(signedIn.result() && signedIn.result()->ok());
    useCompany(2);
}

ScreenFixture::~ScreenFixture() {
    qunsetenv("QUORVEL_APPDATA_DIR");
}

void ScreenFixture::click(const QString& name) {
    auto* button = find<QAbstractButton>(name);
    ASSERT_NE(button, nullptr) << name.toStdString();
    QTest::mouseClick(button, Qt::LeftButton);
}

QString ScreenFixture::topName() const {
    QWidget* top = window.navigator().topWidget();
    return top ? top->objectName() : QString();
}

bool ScreenFixture::waitForTop(const QString& name) {
    return waitUntil([&] { return topName() == name; });
}

QString ScreenFixture::messageText() const {
    auto* title = find<QLabel>(QStringLiteral("messageTitle"));
    auto* text = find<QLabel>(QStringLiteral("messageText"));
    return title && text ? title->text() + QLatin1Char('/') + text->text() : QString();
}

void ScreenFixture::useCompany(qint64 companyId, const Json& changes) {
    Json company = session.backend().withData([companyId](standin::BackendData& data) {
        for (auto& [token, opened] : data.sessions)
            opened.companyId = companyId;
        return *standin::BackendData::byId(data.companies, companyId);
    });
    company.update(changes);
    store::Box& box = StorageService::storage();
    box.write(StorageService::kCompanyId, companyId);
    box.write(StorageService::kCompany, store::StoreValue::fromRecord(Company::fromJson(company)));
}

qint64 ScreenFixture::openCashier(const std::string& startAmount) {
    const qint64 id = session.openCashier(startAmount);
    StorageService::storage().write(StorageService::kCashierId, id);
    return id;
}

qint64 ScreenFixture::addSale(qint64 cashierId, const std::string& createdAt, const Json& changes) {
    const Json posted{
        {"customer_id", nullptr},
        {"total", 65.8},
        {"subtotal", 65.8},
        {"discount", 0.0},
        {"cashier_id", cashierId},
        {"salesman_id", 2},
        {"sale_items",
         {{{"item_type", "Product"},
           {"item_id", 1},
           {"price", 32.9},
           {"qty", 2.0},
           {"discount", 0.0},
           {"subtotal", 65.8}}}},
        {"sale_payments", {{{"payment_method_id", 1}, {"amount", 65.8}, {"change", 0}, {"parcels", "1"}}}}};
    return session.backend().withData([&](standin::BackendData& data) {
        standin::BackendData::BuiltSale built = data.buildSale(posted, 1, createdAt);
        EXPECT_TRUE(built.error.empty()) << built.error;
        built.sale.update(changes);
        data.sales.push_back(built.sale);
        return built.sale["id"].get<qint64>();
    });
}

sales::SalesPage* ScreenFixture::shownSalesPage() {
    sales::SalesPage* page = nullptr;
    EXPECT_TRUE(waitUntil([&] {
        // The current page's: a replaced home page may linger, still visible, until it is deleted.
        QWidget* current = window.navigator().currentPage();
        page = current ? current->findChild<sales::SalesPage*>() : nullptr;
        return page && !page->state().cashierCheck.isEmpty() &&
               (!page->state().cardProducts.isEmpty() || !page->state().cardServices.isEmpty());
    }));
    return page;
}

std::vector<standin::LoggedRequest> ScreenFixture::requests(const std::string& method,
                                                            const std::string& prefix) const {
    std::vector<standin::LoggedRequest> matching;
    for (standin::LoggedRequest& request : session.requestsTo(prefix))
        if (request.method == method)
            matching.push_back(std::move(request));
    return matching;
}

} // namespace testsupport
