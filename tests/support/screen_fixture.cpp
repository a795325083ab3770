#include "support/screen_fixture.h"

#include "app/views/cashier/entry_page.h"
#include "core/backend/api_service.h"
#include "core/records/company.h"
#include "core/session/storage_service.h"
#include "support/await_answer.h"

#include <QLineEdit>
#include <QTest>

namespace testsupport {

ScreenFixture::ScreenFixture() : WindowFixture(QDateTime(kToday, QTime(14, 30))) {
    window.resize(1280, 800);
    EXPECT_TRUE(await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")))
                    .ok());
    useCompany(2);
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
        // A build error fails the test, but the sale is still stored and its id returned.
        standin::BackendData::BuiltSale built = data.buildSale(posted, 1, createdAt);
        EXPECT_TRUE(built.error.empty()) << built.error;
        built.sale.update(changes);
        data.sales.push_back(built.sale);
        return built.sale["id"].get<qint64>();
    });
}

void ScreenFixture::askForPickup(qint64 cashierId, const QString& amountDigits) {
    cashier::EntryPage::show(cashierId);
    // A failed ASSERT returns from this helper only; the calling test goes on unless it checks
    // HasFatalFailure.
    ASSERT_TRUE(waitForTop(QStringLiteral("entryPage")));
    click(QStringLiteral("pickupButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("sangriaModal")));
    QTest::keyClicks(find<QLineEdit>(QStringLiteral("movementAmount")), amountDigits);
    click(QStringLiteral("movementConfirm"));
}

} // namespace testsupport
