/*
 * Checks when SaleContent built from a posted total, items and payments equals the one built from
 * a Sale read back from the backend. The first test changes one thing in the read-back JSON per
 * case. It expects equality only for another payment order or the total given as a number. The
 * second test shows amounts compare equal whether they come as numbers or strings, with or without
 * trailing decimals.
 */
#include "core/controllers/sale_content.h"
#include "core/records/sale.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

namespace {

// A sale as the payment dialog posts it, and as the backend gives it back.
const Json kPostedItems = Json::parse(R"([
    {"item_type": "Product", "item_id": 1, "price": 32.9, "qty": 2.0, "discount": 0.0, "subtotal": 65.8},
    {"item_type": "Service", "item_id": 1, "price": 50.0, "qty": 1.0, "discount": 0.0, "subtotal": 50.0},
    {"item_type": "Product", "item_id": 2, "price": 29.9, "qty": 1.0, "discount": 1.9, "subtotal": 28.0}])");
// Posted payments carry change and parcels, which the read-back lacks, yet the unchanged case
// compares equal, so those fields play no part in the comparison.
const Json kPostedPayments = Json::parse(R"([
    {"payment_method_id": 1, "amount": 100.0, "change": 0, "parcels": "1"},
    {"payment_method_id": 2, "amount": 43.8, "change": 0, "parcels": " "}])");

// Each call returns a fresh copy for one case to change. Its amounts are strings with fixed
// decimals and match the posted ones: 65.80 + 50.00 + 28.00 and 100.00 + 43.80 both make 143.80.
Json saleReadBack() {
    return Json::parse(R"({"id": 5000, "cashier": {"id": 1}, "total": "143.80", "sale_items": [
        {"item_type": "Product", "item_id": 1, "qty": "2.000", "price": "32.90", "discount": "0.00", "subtotal": "65.80"},
        {"item_type": "Service", "item_id": 1, "qty": "1.000", "price": "50.00", "discount": "0.00", "subtotal": "50.00"},
        {"item_type": "Product", "item_id": 2, "qty": "1.000", "price": "29.90", "discount": "1.90", "subtotal": "28.00"}],
      "sale_payments": [{"payment_method_id": 1, "amount": "100.00"}, {"payment_method_id": 2, "amount": "43.80"}]})");
}

TEST(SaleContentTest, ASaleReadBackHasTheContentPostedAndNoOtherSaleHas) {
    const SaleContent posted = SaleContent::ofPosted(143.8, kPostedItems, kPostedPayments);
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        bool same;
    };
    const Case cases[] = {
        {"as read back", [](Json&) {}, true},
        {"payments in another order",
         [](Json& sale) { std::swap(sale["sale_payments"][0], sale["sale_payments"][1]); }, true},
        {"the total as a number", [](Json& sale) { sale["total"] = 143.8; }, true},
        {"another total", [](Json& sale) { sale["total"] = "143.81"; }, false},
        {"another quantity", [](Json& sale) { sale["sale_items"][0]["qty"] = "3.000"; }, false},
        {"another item discount", [](Json& sale) { sale["sale_items"][2]["discount"] = "0.90"; }, false},
        {"another item", [](Json& sale) { sale["sale_items"][1]["item_id"] = 2; }, false},
        {"an item less", [](Json& sale) { sale["sale_items"].erase(2); }, false},
        {"another payment method", [](Json& sale) { sale["sale_payments"][1]["payment_method_id"] = 3; },
         false},
        {"another payment amount", [](Json& sale) { sale["sale_payments"][0]["amount"] = "99.00"; }, false},
        {"a payment less", [](Json& sale) { sale["sale_payments"].erase(1); }, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Json sale = saleReadBack();
        each.change(sale);
        // Each changed JSON goes through Sale::fromJson first, so the comparison is made on the
        // parsed sale, not on the raw JSON.
        EXPECT_EQ(SaleContent::of(Sale::fromJson(sale)) == posted, each.same);
    }
}

TEST(SaleContentTest, PostedAmountsCompareToTheCentWhateverTheirForm) {
    // qty 1 against "1.000", discount 0 against "0.00", amount "50" against "50.00" and subtotal
    // 49.999999 against "50.00": with all of these differences the two contents still compare
    // equal.
    const Json items = Json::parse(R"([{"item_type": "Service", "item_id": 1, "qty": 1,
        "price": "50.00", "discount": 0, "subtotal": 49.999999}])");
    const Json payments = Json::parse(R"([{"payment_method_id": 1, "amount": "50"}])");
    const Sale sale = Sale::fromJson(Json::parse(R"({"id": 1, "cashier": {"id": 1}, "total": "50.00",
        "sale_items": [{"item_type": "Service", "item_id": 1, "qty": "1.000", "price": "50.00",
                        "discount": "0.00", "subtotal": "50.00"}],
        "sale_payments": [{"payment_method_id": 1, "amount": "50.00"}]})"));
    EXPECT_EQ(SaleContent::ofPosted(50.0, items, payments), SaleContent::of(sale));
}

} // namespace
