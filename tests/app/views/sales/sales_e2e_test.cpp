#include "app/navigator.h"
#include "app/views/sales/sales_page.h"
#include "core/backend/api_service.h"
#include "core/controllers/sales_controller.h"
#include "core/records/sale.h"
#include "core/session/storage_service.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "tools/cupsd/private_cupsd.h"
#include "tools/fakeprinter/fake_printer.h"
#include "tools/satsim/sat_simulator.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cstdlib>

namespace {

using namespace std::chrono_literals;
using testsupport::waitUntil;

// The device, published before the library is first loaded so that its discovery finds it,
// and the printer behind the queue "PRINTER_QUORVEL".
struct Rig {
    Rig() : simulator(folder.path() / "sat") {
        setenv("MOVANE_SYSFS_ROOT", simulator.sysfsRoot().c_str(), 1);
        setenv("MOVANE_DEV_DIR", simulator.deviceFolder().c_str(), 1);
        cupsd.addRawQueue("PRINTER_QUORVEL", printer.listenTcp());
    }
    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    cupsd::PrivateCupsd cupsd;
    fakeprinter::FakePrinter printer;
};

// The application's window over the backend stand-in, with the real SAT library loaded from the
// test's own dlls/, the device simulator found by the library's discovery and a private cupsd.
class SalesEndToEndTest : public testsupport::ScreenFixture {
protected:
    static void SetUpTestSuite() { rig = new Rig; }
    static void TearDownTestSuite() { delete rig; }

    SalesEndToEndTest() : cashier(openCashier()) {
        SalesController::setFiscalReceiptPrinter(nullptr);
        window.resize(1440, 900);
    }

    void typeAmount(const QString& digits) {
        auto* amount = find<QLineEdit>(QStringLiteral("amountField"));
        amount->selectAll();
        QTest::keyClicks(amount, digits);
    }
    std::string appDataFile(const std::string& name) const {
        return testsupport::readFile(appData.path() / name);
    }
    Sale fetchSale(qint64 saleId) {
        auto fetched = ApiService::getSale(saleId);
        EXPECT_TRUE(waitUntil([&] { return fetched.isFinished(); }));
        return fetched.result() && fetched.result()->ok() ? fetched.result()->value() : Sale{};
    }

    static Rig* rig;
    const qint64 cashier;
};

Rig* SalesEndToEndTest::rig = nullptr;

TEST_F(SalesEndToEndTest, ASalePaidInThePaymentDialogInSaoPauloIsIssuedPrintedAndCancelled) {
    useCompany(1, {{"auto_issue", true}});
    window.navigator().replaceAllWithHome(0);
    ASSERT_NE(shownSalesPage(), nullptr);
    tap(QStringLiteral("productCard0")); // two shampoos at 32,90
    tap(QStringLiteral("productCard0"));
    tap(QStringLiteral("serviceCard0")); // a haircut at 50,00
    tap(QStringLiteral("productCard1")); // a conditioner at 29,90, 1,90 off
    click(QStringLiteral("cartRow2DiscountButton"));
    ASSERT_EQ(topName(), QStringLiteral("discountDialog"));
    QLineEdit* discount = find<QLineEdit>(QStringLiteral("discountField"));
    discount->selectAll();
    QTest::keyClicks(discount, QStringLiteral("190"));
    click(QStringLiteral("applyDiscountButton"));

    click(QStringLiteral("payButton"));
    ASSERT_TRUE(waitForTop(QStringLiteral("salesModal")));
    ASSERT_TRUE(waitUntil([&] { return find<QPushButton>(QStringLiteral("paymentMethod3")) != nullptr; }));
    EXPECT_EQ(find<QLineEdit>(QStringLiteral("amountField"))->text(), QStringLiteral("143,80"));
    typeAmount(QStringLiteral("10000"));
    click(QStringLiteral("paymentMethod1")); // cash
    click(QStringLiteral("paymentMethod3")); // the rest by debit card
    testsupport::saveScreenshot(&window, QStringLiteral("sales_e2e_payment"));
    click(QStringLiteral("finishSaleButton"));

    ASSERT_TRUE(waitUntil([] { return !rig->simulator.requests().empty(); }, 20s))
        << messageText().toStdString();
    const std::string sent = rig->simulator.requests().back();
    EXPECT_EQ(sent.substr(0, 2), "2|");
    EXPECT_NE(sent.find("|12345678|<CFe><infCFe versaoDadosEnt=\"0.07\">"), std::string::npos) << sent;
    // The haircut is paid in the sale but is not in the CF-e: its payments stop at the
    // products' 93,80, and the device reports no change.
    EXPECT_NE(sent.find("<pgto><MP><cMP>01</cMP><vMP>93.80</vMP></MP></pgto>"), std::string::npos) << sent;

    // The receipt is printed on the event loop, then its job reaches the printer.
    ASSERT_TRUE(waitForSnackbar(QStringLiteral("Cupom Fiscal impresso com sucesso."), 30s))
        << window.navigator().snackbarText().toStdString();
    const std::vector<std::string> jobs = rig->printer.waitForFinishedConnections(1, 30s);
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_GT(jobs[0].size(), 500u);

    const qint64 saleId = StorageService::storage().read(StorageService::kIdXml).integer().value_or(0);
    Sale sale = fetchSale(saleId);
    EXPECT_EQ(sale.status, QStringLiteral("ISSUED"));
    ASSERT_TRUE(sale.access_key && sale.authorization_xml);
    EXPECT_EQ(sale.access_key->size(), 44);
    EXPECT_EQ(appDataFile("sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.authorization_xml->toStdString());
    EXPECT_TRUE(sale.authorization_xml->contains(QStringLiteral("<vCFe>93.80</vCFe>")));
    EXPECT_TRUE(sale.authorization_xml->contains(QStringLiteral("<vTroco>0.00</vTroco>")));
    ASSERT_EQ(sale.sale_payments.size(), 2);
    EXPECT_DOUBLE_EQ(*sale.sale_payments[1].amount, 43.8);
    ASSERT_EQ(sale.sale_items.size(), 3);
    EXPECT_DOUBLE_EQ(*sale.sale_items[2].discount, 1.9);

    scheduler.advance(2s);
    sales::SalesPage* fresh = shownSalesPage();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->state().cartRows.empty());
    EXPECT_EQ(topName(), QStringLiteral("homePage"));

    SalesController controller;
    sale.emission_at = clock.now().addSecs(-60); // what the backend keeps is read back in its own zone
    controller.cancelSale(sale, QStringLiteral("Cliente desistiu"));
    EXPECT_EQ(rig->simulator.requests().back().substr(0, 2), "3|");
    ASSERT_TRUE(sale.cancel_xml);
    EXPECT_TRUE(sale.cancel_xml->contains(QStringLiteral("CFeCanc")));
    EXPECT_EQ(appDataFile("cancel_sale_" + std::to_string(saleId) + "_cfe.xml"),
              sale.cancel_xml->toStdString());
    ASSERT_TRUE(waitForTop(QStringLiteral("successDialog")));
    EXPECT_EQ(find<QLabel>(QStringLiteral("successText"))->text(),
              QStringLiteral("Venda cancelada com sucesso!"));
    EXPECT_EQ(fetchSale(saleId).status, QStringLiteral("CANCELED"));
}

} // namespace
