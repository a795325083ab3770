/*
 * Checks Sale::fromJson and its item and payment readers against a full sale payload and
 * table-driven changes to it. At the sale level, money may be a number or a numeric text; inside
 * items and payments it must be a text. Timestamps keep both a local and an as-written form, and
 * customer, cashier and salesman arrive in several shapes. Any wrong kind fails the whole sale at
 * the place of the first bad value, and list readers keep input order.
 */
#include "core/records/sale.h"

#include "record_fixture.h"

namespace {

// total is a text, subtotal an integer and discount a fraction, so all three numeric shapes are
// read at once.
const char* const kSale = R"({
    "id": 41, "created_by_id": 3, "created_at": "2024-03-05T14:07:09.120-03:00",
    "emission_at": "2024-03-05T14:07:09.120-03:00", "status": "ISSUED",
    "total": "25.50", "subtotal": 26, "discount": 0.5,
    "sale_items": [{"id": 1, "qty": "2.000", "item_type": "Product", "item_name": "Pão", "item_id": 7,
                    "price": "10.00", "subtotal": "20.00", "discount": "0.00", "used_points": 0,
                    "discount_reason": null, "measurement_id": "UN"}],
    "sale_payments": [{"id": 5, "parcels": 2, "amount": "25.50", "payment_method_id": 3,
                       "payment_method_name": "Crédito", "nsu": "123", "payment_method_sefaz_id": "03"}],
    "customer": {"id": 9, "short_name": "Ana", "federal_tax_id": "12345678909"},
    "professional_name": "Bia", "access_key": "CFe351", "authorization_xml": "<CFe/>",
    "reason_for_cancel": null, "cancel_xml": null, "canceled_at": null, "canceled_by": {"id": 4},
    "cashier": {"id": 12}, "salesman": {"id": 3, "name": "Bia"}
})";

TEST(SaleTest, ReadsAFullSale) {
    const Sale sale = Sale::fromJson(Json::parse(kSale));
    EXPECT_EQ(sale.id, 41);
    EXPECT_EQ(sale.created_at, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime));
    // emission_at is converted to UTC by applying its -03:00 offset, so 14:07:09.120 becomes
    // 17:07:09.120 UTC. created_at keeps its wall clock in local time.
    EXPECT_EQ(sale.emission_at, QDateTime(QDate(2024, 3, 5), QTime(17, 7, 9, 120), Qt::UTC));
    EXPECT_EQ(sale.created_at->timeSpec(), Qt::LocalTime);
    // created_at_as_written equals the 17:07:09.120 UTC instant yet reports 14:07:09.120 as its
    // time, so it keeps the written -03:00 offset.
    EXPECT_EQ(sale.created_at_as_written, QDateTime(QDate(2024, 3, 5), QTime(17, 7, 9, 120), Qt::UTC));
    EXPECT_EQ(sale.created_at_as_written->time(), QTime(14, 7, 9, 120));
    EXPECT_EQ(sale.emission_at->timeSpec(), Qt::UTC);
    EXPECT_EQ(sale.total, 25.5);
    EXPECT_EQ(sale.subtotal, 26.0);
    EXPECT_EQ(sale.discount, 0.5);
    ASSERT_EQ(sale.sale_items.size(), 1);
    EXPECT_EQ(sale.sale_items[0].qty, 2.0);
    // amount() gives 10.0 for a price of 10.00, a quantity of 2.000 and a 20.00 subtotal.
    EXPECT_EQ(sale.sale_items[0].amount(), 10.0);
    EXPECT_EQ(sale.sale_items[0].item_name, QStringLiteral("Pão"));
    ASSERT_EQ(sale.sale_payments.size(), 1);
    // payment_method_id is held as text, so the integer 3 reads as "3". sefazID() matches the
    // payment_method_sefaz_id text 03.
    EXPECT_EQ(sale.sale_payments[0].payment_method_id, QStringLiteral("3"));
    EXPECT_EQ(sale.sale_payments[0].sefazID(), QStringLiteral("03"));
    EXPECT_EQ(sale.customer_id, 9);
    EXPECT_EQ(sale.customer_short_name, QStringLiteral("Ana"));
    EXPECT_EQ(sale.customer_federal_tax_id, QStringLiteral("12345678909"));
    EXPECT_EQ(sale.canceled_by, 4);
    EXPECT_EQ(sale.cashier_id, 12);
    EXPECT_EQ(sale.salesman, Json::parse(R"({"id": 3, "name": "Bia"})"));
    EXPECT_EQ(sale.invoice_number, std::nullopt);
}

TEST(SaleTest, AmountsDefaultsAndCustomerShapes) {
    // total falls back to 0 when missing or null. A null or missing customer leaves id 0 and no
    // texts. A text customer fills both name and tax id with that text, and an object without an
    // id leaves the id absent. canceled_by is 0 unless it is an object with an id, so a bare 4
    // reads as 0.
    const struct {
        const char* changes;
        double total;
        std::optional<QString> customerName;
        std::optional<QString> customerTaxId;
        std::optional<qint64> customerId;
        std::optional<qint64> canceledBy;
    } cases[] = {
        {R"({"total": 25})", 25.0, QStringLiteral("Ana"), QStringLiteral("12345678909"), 9, 4},
        {R"({"total": "25.50"})", 25.5, QStringLiteral("Ana"), QStringLiteral("12345678909"), 9, 4},
        {R"({"total": "<missing>"})", 0.0, QStringLiteral("Ana"), QStringLiteral("12345678909"), 9, 4},
        {R"({"total": null, "customer": null, "canceled_by": null})", 0.0, std::nullopt, std::nullopt, 0, 0},
        {R"({"customer": "<missing>", "canceled_by": 4})", 25.5, std::nullopt, std::nullopt, 0, 0},
        {R"({"customer": "Balcão"})", 25.5, QStringLiteral("Balcão"), QStringLiteral("Balcão"), 0, 4},
        {R"({"customer": {"short_name": "Cid"}})", 25.5, QStringLiteral("Cid"), std::nullopt, std::nullopt,
         4},
    };
    for (const auto& c : cases) {
        const Sale sale = Sale::fromJson(withChanges(kSale, c.changes));
        EXPECT_EQ(sale.total, c.total) << c.changes;
        EXPECT_EQ(sale.customer_short_name, c.customerName) << c.changes;
        EXPECT_EQ(sale.customer_federal_tax_id, c.customerTaxId) << c.changes;
        EXPECT_EQ(sale.customer_id, c.customerId) << c.changes;
        EXPECT_EQ(sale.canceled_by, c.canceledBy) << c.changes;
    }
    const Sale bare =
        Sale::fromJson(withChanges(kSale, R"({"sale_items": null, "sale_payments": "<missing>"})"));
    EXPECT_TRUE(bare.sale_items.isEmpty());
    EXPECT_TRUE(bare.sale_payments.isEmpty());
}

TEST(SaleTest, ItemAndPaymentDefaults) {
    // An item needs only qty. Price then falls back to 0 with price_sent false, which turns true
    // once any price text, even 0.00, is present. A payment without a method id holds the text
    // null, an empty nsu and 0 parcels.
    const SaleItem item = SaleItem::fromJson(Json::parse(R"({"qty": "1.5"})"));
    EXPECT_EQ(item.qty, 1.5);
    EXPECT_EQ(item.price, 0.0);
    EXPECT_FALSE(item.price_sent);
    EXPECT_TRUE(SaleItem::fromJson(Json::parse(R"({"qty": "1", "price": "0.00"})")).price_sent);
    EXPECT_EQ(item.subtotal, 0.0);
    EXPECT_EQ(item.discount, 0.0);
    const SalePayment payment = SalePayment::fromJson(Json::parse(R"({"amount": "10.00"})"));
    EXPECT_EQ(payment.amount, 10.0);
    EXPECT_EQ(payment.nsu, QString());
    EXPECT_EQ(payment.payment_method_id, QStringLiteral("null"));
    EXPECT_EQ(payment.parcels, 0);
}

// Inside items and payments, price, qty and amount must be numeric texts, so a bare number fails,
// and qty and amount are required. At the sale level, a comma decimal, a non-numeric text or a
// boolean total fails, and cashier must be an object with an integer id. Dates must carry a time
// in the expected form.
TEST(SaleTest, WrongKindsFailTheWholeSale) {
    const struct {
        const char* changes;
        const char* place;
    } cases[] = {
        {R"({"id": 41.0})", "id"},
        {R"({"id": "41"})", "id"},
        {R"({"total": "25,50"})", "total"},
        {R"({"total": "abc"})", "total"},
        {R"({"total": true})", "total"},
        {R"({"sale_items": [{"qty": "1", "price": 10}]})", "sale_items[0].price"},
        {R"({"sale_items": [{"qty": 1}]})", "sale_items[0].qty"},
        {R"({"sale_items": [{"price": "1.00"}]})", "sale_items[0].qty"},
        {R"({"sale_items": [{"qty": "1"}, {"qty": "um"}]})", "sale_items[1].qty"},
        {R"({"sale_items": {"qty": "1"}})", "sale_items"},
        {R"({"sale_payments": [{"amount": 25.5}]})", "sale_payments[0].amount"},
        {R"({"sale_payments": [{"id": 1}]})", "sale_payments[0].amount"},
        {R"({"cashier": "<missing>"})", "cashier"},
        {R"({"cashier": 12})", "cashier"},
        {R"({"cashier": {"id": "12"}})", "cashier.id"},
        {R"({"salesman": "Bia"})", "salesman"},
        {R"({"customer": 9})", "customer"},
        {R"({"customer": {"id": 9, "short_name": 1}})", "customer.short_name"},
        {R"({"created_at": "2024-03-05"})", "created_at"},
        {R"({"emission_at": "05/03/2024 14:07"})", "emission_at"},
        {R"({"status": 1})", "status"},
    };
    for (const auto& c : cases)
        expectReadError([&] { Sale::fromJson(withChanges(kSale, c.changes)); }, c.place, c.changes);
}

TEST(SaleTest, ListReadersKeepOrder) {
    const Json sale = Json::parse(kSale);
    // The second sale is a copy with another id, to show that order is kept. A non-object element
    // fails at [1].
    Json second = sale;
    second["id"] = 42;
    const QList<Sale> sales = salesFromJsonArray(Json::array({sale, second}));
    ASSERT_EQ(sales.size(), 2);
    EXPECT_EQ(sales[1].id, 42);
    expectReadError([&] { salesFromJsonArray(Json::array({sale, 3})); }, "[1]", "non-object element");
    EXPECT_EQ(saleItemsFromJsonArray(Json::parse(R"([{"qty": "1"}, {"qty": "2"}])"))[1].qty, 2.0);
    EXPECT_EQ(salePaymentsFromJsonArray(Json::parse(R"([{"amount": "1"}])"))[0].amount, 1.0);
}

} // namespace
