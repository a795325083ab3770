// The total the payment dialog asks for is the total the SAT device computes, for every weight
// from 1 g to 3 kg at a few dozen prices, with and without a general discount.
//
// Each pair is a counter sale of its own, one weighed item through the cart and the payment
// dialog's state, paid in full. The sales of one price then travel together as the items of one
// posted sale: the sale the backend stand-in keeps, the application's CF-e, the simulated
// device. The device totals every item on its own (vItem), so an item's vItem is the vCFe its
// sale would get alone; the CF-e's vCFe is then what the dialog asked for all the pairs. Built
// one CF-e a pair, the same road takes over a minute.
#include "app/views/sales/cart.h"
#include "app/views/sales/sales_modal_state.h"
#include "core/fiscal/nfc_service.h"
#include "core/records/company.h"
#include "core/records/product.h"
#include "core/records/sale.h"
#include "core/text/decimal_text.h"
#include "tools/backend/backend_data.h"
#include "tools/satsim/cfe_issuer.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <chrono>
#include <iostream>
#include <sstream>
#include <vector>

namespace {

using sales::Cart;
using sales::CartRow;
using sales::SalesModalState;

constexpr qint64 kCheese = 3; // the demo's product sold by weight
constexpr qint64 kCash = 1;
constexpr qint64 kCashier = 1;
constexpr qint64 kSalesman = 1;
constexpr int kMaxGrams = 3000;

const double kPrices[] = {
    0.99,  1.99,  2.49,  3.50,  4.99,   5.89,   7.49,   9.90,   9.99,   12.50,  14.90,  19.90,
    21.75, 26.90, 29.90, 32.90, 39.90,  45.00,  49.90,  59.90,  79.99,  89.90,  129.90, 249.99,
    0.999, 2.345, 4.995, 9.999, 12.345, 19.995, 26.905, 30.999, 49.899, 74.125, 99.995, 159.999,
};

// One pair's sale as the payment dialog finishes it.
struct CounterSale {
    Money asked; // "A PAGAR" once the dialog is open and the general discount applied
    SalesModalState::Posting posted;
};

CounterSale sellWeighed(double kilograms, double price, bool generalDiscount) {
    Cart cart;
    cart.add(QStringLiteral("Queijo"), kilograms, price, kCheese, CartRow::kProduct, 0, 3.5, true);
    SalesModalState state = SalesModalState::start(cart.rows());
    if (generalDiscount) // a tenth of the total, in whole cents as an operator types it
        state.applyGeneralDiscount(Money::fromUnits(state.totalPriceFix.units() / 10));
    const Money asked = state.totalPrice;
    state.selectMethod(Payment{{kCash, QStringLiteral("Dinheiro")}});
    state.addPayment(state.amountText(), QStringLiteral(" "), std::nullopt);
    return {asked, state.posting(cart.rows())};
}

// The sales of one price as one posted body: their items in order, paid at once in cash.
Json postedTogether(const std::vector<CounterSale>& sales) {
    Money total;
    Money subtotal;
    Money discount;
    Json items = Json::array();
    for (const CounterSale& sale : sales) {
        total += sale.posted.total;
        subtotal += sale.posted.subtotal;
        discount += sale.posted.discount;
        for (const Json& item : sale.posted.items)
            items.push_back(item);
    }
    const Json payment{
        {"payment_method_id", kCash}, {"amount", total.toDouble()}, {"change", 0}, {"parcels", " "}};
    return Json{{"customer_id", nullptr},
                {"total", total.toDouble()},
                {"payment_condition", 1},
                {"subtotal", subtotal.toDouble()},
                {"discount", discount.toDouble()},
                {"cashier_id", kCashier},
                {"salesman_id", kSalesman},
                {"sale_items", std::move(items)},
                {"sale_payments", Json::array({payment})}};
}

// What the simulated device made of a CF-e: its vCFe and each item's vItem, in order.
struct DeviceTotals {
    std::string refusal;
    std::string vCFe;
    std::vector<std::string> vItems;
};

class FiscalRoad {
public:
    DeviceTotals issue(const Json& posted) {
        const standin::BackendData::BuiltSale kept =
            m_backend.buildSale(Json::parse(posted.dump()), kSalesman, "2024-05-17T10:00:00.000-03:00");
        if (!kept.error.empty())
            return {kept.error, {}, {}};
        const QString xml = NfcService::saleXml(Sale::fromJson(kept.sale), m_products, m_company);
        const satsim::SaleOutcome outcome = m_device.issueSale(xml.toStdString(), m_now);
        if (!outcome.issued)
            return {outcome.refusal, {}, {}};
        pugi::xml_document cfe;
        cfe.load_string(outcome.issued->xml.c_str());
        DeviceTotals totals{{}, outcome.issued->total, {}};
        for (pugi::xml_node det : cfe.child("CFe").child("infCFe").children("det"))
            totals.vItems.emplace_back(det.child("prod").child_value("vItem"));
        return totals;
    }

private:
    standin::BackendData m_backend = standin::BackendData::demo();
    QList<Product> m_products = productsFromJsonArray(m_backend.products);
    Company m_company = Company::fromJson(m_backend.companies[0]); // in "SP", test environment
    satsim::CfeIssuer m_device;
    std::chrono::system_clock::time_point m_now = std::chrono::system_clock::now();
};

struct Tally {
    int pairs = 0;
    int differences = 0;
    std::ostringstream firstOnes;

    void compare(double price, int grams, const Money& asked, const std::string& device) {
        ++pairs;
        if (device == asked.text())
            return;
        if (++differences <= 10)
            firstOnes << "  " << grams << " g x " << shortestDecimalText(price) << ": asked " << asked.text()
                      << ", device " << device << '\n';
    }
};

class SaleAmountsTableTest : public ::testing::TestWithParam<bool> {};

TEST_P(SaleAmountsTableTest, TheDialogAsksForTheTotalTheDeviceComputesForEveryWeightAndPrice) {
    const bool generalDiscount = GetParam();
    FiscalRoad road;
    Tally tally;
    for (double price : kPrices) {
        std::vector<CounterSale> sales;
        Money asked;
        for (int grams = 1; grams <= kMaxGrams; ++grams) {
            sales.push_back(sellWeighed(grams / 1000.0, price, generalDiscount));
            asked += sales.back().asked;
        }
        const DeviceTotals device = road.issue(postedTogether(sales));
        if (!device.refusal.empty() || device.vItems.size() != sales.size()) {
            ADD_FAILURE() << "at " << shortestDecimalText(price)
                          << " the CF-e was refused: " << device.refusal;
            continue;
        }
        EXPECT_EQ(device.vCFe, asked.text()) << shortestDecimalText(price);
        for (std::size_t i = 0; i < sales.size(); ++i)
            tally.compare(price, static_cast<int>(i) + 1, sales[i].asked, device.vItems[i]);
    }
    std::cout << (generalDiscount ? "with" : "without") << " a general discount: " << tally.pairs
              << " pairs checked, " << tally.differences << " differences\n";
    EXPECT_EQ(tally.pairs, kMaxGrams * static_cast<int>(std::size(kPrices)));
    EXPECT_EQ(tally.differences, 0) << tally.firstOnes.str();
}

INSTANTIATE_TEST_SUITE_P(GeneralDiscount, SaleAmountsTableTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "With" : "Without"; });

} // namespace
