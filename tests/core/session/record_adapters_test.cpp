/*
 * Checks the adapters that turn session records into stored bytes and back. Each record type is
 * registered under a fixed type id and written as a count of index/value pairs; fields the adapter
 * does not store come back null. The encode and decode helpers go through one shared adapter
 * registry, while readRecord builds pair blocks by hand to probe how readers convert, reject or
 * merge field values. The final tests open a box file directly with a fixed key. They check that
 * records persist, that fiscal secrets stay out of the plain bytes, and that unreadable files are
 * set aside.
 */
#include "core/session/record_adapters.h"
#include "core/store/local_store.h"
#include "core/store/store_error.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using store::StoreError;
using store::StoreValue;

// Milliseconds and the local time spec are part of this value, so any round trip that compares it
// also checks that both survive.
const QDateTime kLocal(QDate(2024, 3, 5), QTime(14, 7, 9, 120), Qt::LocalTime);
const QDateTime kLater(QDate(2024, 3, 6), QTime(8, 0), Qt::LocalTime);
// Mixes text, floating-point, integer and null members, so JSON-valued fields are compared across
// every kind.
const Json kObject = Json::parse(R"({"name": "PIX", "total": 12.5, "count": 3, "none": null})");

// The store is built once and never destroyed. The returned reference therefore stays valid for
// every test in the process, and the adapters are registered exactly once.
const store::AdapterRegistry& registry() {
    static const auto* local = [] {
        auto* s = new store::LocalStore;
        registerRecordAdapters(*s);
        return s;
    }();
    return local->adapters();
}

// Writes a value through the shared registry into a fresh byte array; a record comes out as a
// record tag, a type id and its field pairs.
QByteArray encode(const StoreValue& value) {
    QByteArray bytes;
    store::ValueWriter(bytes, registry()).writeValue(value);
    return bytes;
}

StoreValue decode(const QByteArray& bytes) {
    return store::ValueReader(bytes, registry()).readValue();
}

// First checks that R is registered under the expected type id, then encodes and decodes. If the
// wrong record type comes back, a default R is returned, so the caller's equality check reports
// the failure instead of dereferencing null.
template <class R> R roundTrip(const R& record, int typeId) {
    EXPECT_EQ(registry().byRecordType(typeid(R))->typeId(), typeId);
    const StoreValue back = decode(encode(StoreValue::fromRecord(record)));
    EXPECT_NE(back.record<R>(), nullptr);
    return back.record<R>() ? *back.record<R>() : R{};
}

// name labels the generated test case; check runs that case's round trip.
struct RoundTripCase {
    const char* name;
    std::function<void()> check;
};

// Every field holds a value of its own, so a swapped index shows; fields the adapter leaves
// out are filled too and must come back null.
const RoundTripCase kRoundTrips[] = {
    {"Company",
     [] {
         const Company c{7,
                         QStringLiteral("Loja"),
                         1,
                         QStringLiteral("sign"),
                         QStringLiteral("11222333000181"),
                         QStringLiteral("isento"),
                         QStringLiteral("printer"),
                         QStringLiteral("SP"),
                         2,
                         QStringLiteral("csc"),
                         true,
                         false,
                         QStringLiteral("activation"),
                         QStringLiteral("MOVANE"),
                         QStringLiteral("#00374B"),
                         QStringLiteral("https://logo")};
         EXPECT_EQ(roundTrip(c, 0), c);
     }},
    {"Product",
     [] {
         Product p{1,
                   2.5,
                   QStringLiteral("n"),
                   QStringLiteral("10.00"),
                   3,
                   QStringLiteral("ph"),
                   QStringLiteral("ncm"),
                   QStringLiteral("5102"),
                   QStringLiteral("UN"),
                   QStringLiteral("102"),
                   QStringLiteral("49"),
                   QStringLiteral("cof"),
                   true};
         // capture_weight_on_scale is not stored, so the expected copy clears it.
         Product expected = p;
         expected.capture_weight_on_scale.reset();
         EXPECT_EQ(roundTrip(p, 1), expected);
     }},
    {"Professional",
     [] {
         const Professional p{4,
                              QStringLiteral("Ana"),
                              QStringLiteral("admin"),
                              QStringLiteral("https://a"),
                              QStringLiteral("a@b"),
                              QStringLiteral("ana")};
         EXPECT_EQ(roundTrip(p, 2), p);
     }},
    {"Mymaterial",
     [] {
         const Mymaterial m{1, QStringLiteral("luva"), 30, 5};
         EXPECT_EQ(roundTrip(m, 3), m);
     }},
    {"Cashier",
     [] {
         // The opening and closing times are distinct, so swapping those two fields would fail the
         // comparison.
         const Cashier c{9,
                         kLocal,
                         QStringLiteral("Ana"),
                         QStringLiteral("100.00"),
                         kLater,
                         QStringLiteral("Bia"),
                         QStringLiteral("250.00"),
                         QStringLiteral("150.00")};
         EXPECT_EQ(roundTrip(c, 5), c);
     }},
    {"Channel",
     [] {
         // Only id and name are set; every other field stays at its default on both sides of the
         // comparison.
         Channel c;
         c.id = 2;
         c.name = QStringLiteral("Instagram");
         EXPECT_EQ(roundTrip(c, 6), c);
     }},
    {"Service",
     [] {
         const Service s{1,
                         2,
                         QStringLiteral("corte"),
                         QStringLiteral("50.00"),
                         QStringLiteral("0"),
                         QStringLiteral("ph"),
                         QStringLiteral("ncm"),
                         QStringLiteral("5933"),
                         QStringLiteral("UN"),
                         QStringLiteral("102"),
                         QStringLiteral("49"),
                         QStringLiteral("cof"),
                         3};
         EXPECT_EQ(roundTrip(s, 8), s);
     }},
    {"Payment",
     [] {
         Payment p;
         p.id = 3;
         p.name = QStringLiteral("PIX");
         EXPECT_EQ(roundTrip(p, 9), p);
     }},
    {"Credit",
     [] {
         const Credit c{1, QStringLiteral("Visa"), QStringLiteral("https://v")};
         EXPECT_EQ(roundTrip(c, 10), c);
     }},
    {"CheckCashier",
     [] {
         const CheckCashier c{-1, kLocal, QStringLiteral("0.0")};
         EXPECT_EQ(roundTrip(c, 11), c);
     }},
    {"PositionCashier",
     [] {
         const PositionCashier p{5,
                                 QStringLiteral("Ana"),
                                 QStringLiteral("1"),
                                 QStringLiteral("2"),
                                 QStringLiteral("3"),
                                 QStringLiteral("4"),
                                 QStringLiteral("5"),
                                 QStringLiteral("6"),
                                 QStringLiteral("7"),
                                 QStringLiteral("8"),
                                 QStringLiteral("note"),
                                 {kObject, kObject},
                                 QStringLiteral("c"),
                                 QStringLiteral("u"),
                                 QStringLiteral("x")};
         // The adapter leaves out these six fields, while the two JSON payments must still round
         // trip.
         PositionCashier expected = p;
         expected.closing.reset();
         expected.deposit.reset();
         expected.note.reset();
         expected.created_at.reset();
         expected.updated_at.reset();
         expected.closed_at.reset();
         EXPECT_EQ(roundTrip(p, 12), expected);
     }},
    {"ShowCashier",
     [] {
         ShowCashier s(QStringLiteral("1.0"), QStringLiteral("2.0"), QStringLiteral("3.0"), {kObject},
                       {kObject, kObject});
         s.created_at = QStringLiteral("c");
         s.updated_at = QStringLiteral("u");
         // The expected record is built without created_at and updated_at, which the adapter
         // drops.
         EXPECT_EQ(roundTrip(s, 13), ShowCashier(QStringLiteral("1.0"), QStringLiteral("2.0"),
                                                 QStringLiteral("3.0"), {kObject}, {kObject, kObject}));
     }},
    {"EntriesCashier",
     [] {
         const EntriesCashier e{1,
                                2,
                                QStringLiteral("10.0"),
                                QStringLiteral("cat"),
                                QStringLiteral("PIX"),
                                QStringLiteral("Ana"),
                                QStringLiteral("desc"),
                                QStringLiteral("IN"),
                                true,
                                false,
                                kLocal};
         EXPECT_EQ(roundTrip(e, 14), e);
     }},
    {"Entries",
     [] {
         Entries e{1,
                   2,
                   3,
                   4,
                   5,
                   6,
                   7,
                   12.5,
                   QStringLiteral("d"),
                   QStringLiteral("PAID"),
                   QStringLiteral("Sale"),
                   QStringLiteral("OUT"),
                   QStringLiteral("NDA"),
                   QStringLiteral("Ana"),
                   kLocal,
                   kLater,
                   QDateTime(QDate(2024, 4, 1), QTime(0, 0)),
                   kLater.addSecs(60),
                   kObject};
         // created_by is not stored. The four date-times, including a midnight one and one sixty
         // seconds later, must all come back equal.
         Entries expected = e;
         expected.created_by.reset();
         EXPECT_EQ(roundTrip(e, 15), expected);
     }},
    {"Sale",
     [] {
         Sale s;
         s.id = 31;
         s.customer_short_name = QStringLiteral("Zé");
         s.created_at = kLocal;
         s.total = 25.0;
         s.discount = 0.5;
         s.professional_name = QStringLiteral("Ana");
         // The copy is taken before status, cashier_id and access_key are set, so those three come
         // back null. The sale_payments list is left empty, which is what allows this sale to be
         // written.
         Sale expected = s;
         s.status = QStringLiteral("DONE");
         s.cashier_id = 4;
         s.access_key = QStringLiteral("3524");
         EXPECT_EQ(roundTrip(s, 19), expected);
     }},
    {"AppoitmentModel",
     [] {
         const AppoitmentModel a{1,
                                 2,
                                 QStringLiteral("Zé"),
                                 QStringLiteral("123"),
                                 QStringLiteral("z@e"),
                                 QStringLiteral("119"),
                                 3,
                                 4,
                                 QStringLiteral("note"),
                                 QStringLiteral("OPEN"),
                                 QStringLiteral("s"),
                                 QStringLiteral("e"),
                                 QStringLiteral("d"),
                                 5,
                                 6,
                                 kLocal,
                                 QStringLiteral("Ana"),
                                 QStringLiteral("changed")};
         EXPECT_EQ(roundTrip(a, 22), a);
     }},
    {"SalePerProfessional",
     [] {
         // Mixed JSON kinds inside one list check that each element keeps its kind.
         const SalePerProfessional s{QStringLiteral("Ana"),        3, 10.0, 20.5, 30.5,
                                     {kObject, Json(5), Json("x")}};
         EXPECT_EQ(roundTrip(s, 25), s);
     }},
    {"ItemPerProfessional",
     [] {
         // An empty JSON array as an element checks that emptiness survives nesting.
         const ItemPerProfessional i{7, {kObject}, {Json(1), Json(2.5)}, {Json::array()}};
         EXPECT_EQ(roundTrip(i, 26), i);
     }},
};

class RecordAdaptersRoundTripTest : public testing::TestWithParam<RoundTripCase> {};

TEST_P(RecordAdaptersRoundTripTest, RecordReadsBackAsWrittenWithUnstoredFieldsNull) {
    GetParam().check();
}

// The case name becomes the test-name suffix, so a failure names the record type.
INSTANTIATE_TEST_SUITE_P(EveryAdapter, RecordAdaptersRoundTripTest, testing::ValuesIn(kRoundTrips),
                         [](const auto& info) { return std::string(info.param.name); });

// The pairs an adapter writes for `record`, read back without the adapter.
template <class R> std::vector<std::pair<int, StoreValue>> storedPairs(const R& record) {
    const QByteArray fields = encode(StoreValue::fromRecord(record)).mid(5); // after the record tag and type id
    store::ValueReader reader(fields, registry());
    // The first byte after the header is the pair count, so the vector starts with that many empty
    // pairs, which are then filled in order.
    std::vector<std::pair<int, StoreValue>> pairs(reader.readByte());
    for (auto& [index, value] : pairs) {
        // Each pair is an index byte followed by a tagged value, read without any adapter so the
        // test sees the raw layout.
        index = reader.readByte();
        value = reader.readValue();
    }
    // Leftover bytes would mean the count understated the pairs that were written.
    EXPECT_TRUE(reader.atEnd());
    return pairs;
}

TEST(RecordAdaptersTest, StoredRecordsKeepTheirIndexesAndKinds) {
    const Company c{7,
                    QStringLiteral("Loja"),
                    1,
                    QStringLiteral("sign"),
                    QStringLiteral("cnpj"),
                    QStringLiteral("ie"),
                    QStringLiteral("printer"),
                    QStringLiteral("SP"),
                    2,
                    QStringLiteral("csc"),
                    true,
                    false,
                    QStringLiteral("activation"),
                    QStringLiteral("MOVANE"),
                    QStringLiteral("#00374B"),
                    QStringLiteral("logo")};
    // Each field is stored under its declaration position, 0 to 15, with integers, texts and
    // booleans keeping their kinds.
    const std::vector<std::pair<int, StoreValue>> company = {{0, 7},
                                                             {1, QStringLiteral("Loja")},
                                                             {2, 1},
                                                             {3, QStringLiteral("sign")},
                                                             {4, QStringLiteral("cnpj")},
                                                             {5, QStringLiteral("ie")},
                                                             {6, QStringLiteral("printer")},
                                                             {7, QStringLiteral("SP")},
                                                             {8, 2},
                                                             {9, QStringLiteral("csc")},
                                                             {10, true},
                                                             {11, false},
                                                             {12, QStringLiteral("activation")},
                                                             {13, QStringLiteral("MOVANE")},
                                                             {14, QStringLiteral("#00374B")},
                                                             {15, QStringLiteral("logo")}};
    EXPECT_EQ(storedPairs(c), company);

    const Professional p{4,
                         QStringLiteral("Ana"),
                         QStringLiteral("admin"),
                         QStringLiteral("avatar"),
                         QStringLiteral("email"),
                         QStringLiteral("user")};
    const std::vector<std::pair<int, StoreValue>> professional = {{0, 4},
                                                                  {1, QStringLiteral("Ana")},
                                                                  {2, QStringLiteral("admin")},
                                                                  {3, QStringLiteral("avatar")},
                                                                  {4, QStringLiteral("email")},
                                                                  {5, QStringLiteral("user")}};
    EXPECT_EQ(storedPairs(p), professional);

    // Only available is set, yet it sits second in the stored pairs, so a pair is also written for
    // the unset field before it.
    Product product;
    product.available = 4.0;
    EXPECT_EQ(storedPairs(product)[1], (std::pair<int, StoreValue>{1, 4.0})); // stays floating point
}

// A stored record given pair by pair, as an older or foreign writer may have left it.
StoreValue readRecord(int typeId, const std::vector<std::pair<std::uint8_t, StoreValue>>& pairs) {
    // Builds only the field block: a one-byte pair count, then an index byte and a value for each
    // pair. No record tag or type id is written, because the adapter's read is called directly.
    QByteArray bytes;
    store::ValueWriter writer(bytes, registry());
    writer.writeByte(static_cast<std::uint8_t>(pairs.size()));
    for (const auto& [index, value] : pairs) {
        writer.writeByte(index);
        writer.writeValue(value);
    }
    store::ValueReader reader(bytes, registry());
    // Skips the reader's record dispatch and hands the block straight to the adapter registered
    // for typeId.
    return registry().byTypeId(typeId)->read(reader);
}

TEST(RecordAdaptersTest, IntegerFieldsAcceptANumericText) {
    const auto product = [](StoreValue id) {
        return readRecord(1, {{0, std::move(id)}}).record<Product>()->id;
    };
    // Text must be a whole decimal integer. A sign is accepted, but a fraction, a leading blank or
    // letters give null rather than an error.
    EXPECT_EQ(product(QStringLiteral("15")), 15);
    EXPECT_EQ(product(QStringLiteral("-2")), -2);
    EXPECT_EQ(product(QStringLiteral("x")), std::nullopt);
    EXPECT_EQ(product(QStringLiteral("1.5")), std::nullopt);
    EXPECT_EQ(product(QStringLiteral(" 15")), std::nullopt);
    EXPECT_EQ(product(15), 15);
    // A null value leaves the field null.
    EXPECT_EQ(product(StoreValue()), std::nullopt);
}

TEST(RecordAdaptersTest, ProductAvailableTakesTextsAndIntegersAsFloatingPoint) {
    const auto available = [](StoreValue v) {
        return readRecord(1, {{1, std::move(v)}}).record<Product>()->available;
    };
    // Text is parsed as floating point and an integer 4 widens to 4.0, while unparsable text
    // becomes null.
    EXPECT_EQ(available(QStringLiteral("3.5")), 3.5);
    EXPECT_EQ(available(4), 4.0);
    EXPECT_EQ(available(QStringLiteral("abc")), std::nullopt);
    EXPECT_EQ(available(2.25), 2.25);
}

TEST(RecordAdaptersTest, EntriesCashierFlagsAreTrueOnlyForTheTextTrue) {
    const auto isSale = [](StoreValue v) {
        return readRecord(14, {{8, std::move(v)}}).record<EntriesCashier>()->isSale;
    };
    EXPECT_EQ(isSale(QStringLiteral("true")), true);
    // Case matters: any text other than exactly true, including an empty one, reads as false,
    // while a missing value stays null.
    EXPECT_EQ(isSale(QStringLiteral("TRUE")), false);
    EXPECT_EQ(isSale(QStringLiteral("")), false);
    EXPECT_EQ(isSale(true), true);
    EXPECT_EQ(isSale(StoreValue()), std::nullopt);
}

TEST(RecordAdaptersTest, LaterPairWithTheSameIndexWinsAndMissingIndexesAreNull) {
    // Index 1 appears twice and ahead of index 0. The second text replaces the first, and indexes
    // that are never given, such as email, stay null.
    const StoreValue value = readRecord(2, {{1, StoreValue(QStringLiteral("first"))},
                                            {1, StoreValue(QStringLiteral("second"))},
                                            {0, StoreValue(8)}});
    const Professional& p = *value.record<Professional>();
    EXPECT_EQ(p.name, QStringLiteral("second"));
    EXPECT_EQ(p.id, 8);
    EXPECT_EQ(p.email, std::nullopt);
}

TEST(RecordAdaptersTest, ValueOfTheWrongKindIsATypeError) {
    // Each case is a type id plus one index/value pair. Company id rejects the text 7 even though
    // Product id accepts numeric text.
    const std::vector<std::pair<int, std::pair<std::uint8_t, StoreValue>>> cases = {
        {0, {10, StoreValue(QStringLiteral("true"))}},          // Company nfe_activated wants a boolean
        {0, {0, StoreValue(QStringLiteral("7"))}},              // Company id is an integer only
        {2, {1, StoreValue(5)}},                                // Professional name wants a text
        {12, {8, StoreValue()}},                                // PositionCashier payments must be a list
        {12, {8, StoreValue(StoreValue::List{StoreValue(1)})}}, // of maps
        {26, {1, StoreValue(QStringLiteral("[]"))}},            // ItemPerProfessional lists
    };
    for (const auto& [typeId, pair] : cases) {
        try {
            readRecord(typeId, {pair});
            ADD_FAILURE() << "type id " << typeId << " index " << int(pair.first);
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), StoreError::Code::Type) << error.what();
        }
    }
}

TEST(RecordAdaptersTest, RecordCutShortFailsWithNotEnoughBytes) {
    const Company company{7, QStringLiteral("Loja")};
    const QByteArray bytes = encode(StoreValue::fromRecord(company));
    // Every prefix is tried, from one byte up to one byte short of the whole; size 0 is not tried.
    for (qsizetype size = 1; size < bytes.size(); ++size) {
        try {
            decode(bytes.left(size));
            ADD_FAILURE() << "decoded " << size << " of " << bytes.size() << " bytes";
        } catch (const StoreError& error) {
            // Wherever the cut falls, the reader reports the same message.
            EXPECT_STREQ(error.what(), "Not enough bytes available.");
        }
    }
}

TEST(RecordAdaptersTest, SaleWithPaymentsCannotBeWrittenSincePaymentsHaveNoAdapter) {
    Sale sale;
    // A default-built Sale round trips above, so the single SalePayment element is what makes this
    // write throw.
    sale.sale_payments.append(SalePayment{});
    EXPECT_THROW(encode(StoreValue::fromRecord(sale)), StoreError);
    // Writing a SalePayment on its own fails too, since no adapter is registered for it.
    EXPECT_THROW(encode(StoreValue::fromRecord(SalePayment{})), StoreError);
}

TEST(RecordAdaptersTest, AdapterRefusesAnotherRecordType) {
    QByteArray bytes;
    store::ValueWriter writer(bytes, registry());
    // Type id 0 is the Company adapter; handing it a Professional must throw rather than write
    // mismatched fields.
    EXPECT_THROW(registry().byTypeId(0)->write(writer, StoreValue::fromRecord(Professional{})), StoreError);
}

class StoredSessionTest : public testing::Test {
protected:
    QString folder() const { return QString::fromStdString(m_temp.path().string()); }
    // Opens the box directly with a fixed 32-byte key, skipping the secret store. A caller may
    // pass another registry to see how reading behaves without adapters.
    std::unique_ptr<store::Box> open(const store::AdapterRegistry& adapters = registry()) {
        return store::Box::open(folder(), QStringLiteral("quorvel_pdv"), QByteArray(32, 'k'), adapters);
    }
    testsupport::TempFolder m_temp;
};

TEST_F(StoredSessionTest, CompanyAndProfessionalsSurviveAReopeningWithoutFiscalSecretsInTheClear) {
    Company company;
    company.id = 3;
    company.csc_token = QStringLiteral("csc-token-51d2");
    company.sat_activation_code = QStringLiteral("activation-88ab");
    const Professional ana{1, QStringLiteral("Ana")};
    const Professional bia{2, QStringLiteral("Bia")};
    {
        auto box = open();
        box->write(QStringLiteral("company"), StoreValue::fromRecord(company));
        box->write(QStringLiteral("professionals"),
                   StoreValue::List{StoreValue::fromRecord(ana), StoreValue::fromRecord(bia)});
    }
    // The raw file is searched for both secrets verbatim. Neither may appear, yet both must read
    // back after reopening.
    const std::string raw = testsupport::readFile(m_temp.file("quorvel_pdv.box"));
    EXPECT_EQ(raw.find("csc-token-51d2"), std::string::npos);
    EXPECT_EQ(raw.find("activation-88ab"), std::string::npos);

    auto box = open();
    EXPECT_EQ(*box->read(QStringLiteral("company")).record<Company>(), company);
    const StoreValue::List& professionals = *box->read(QStringLiteral("professionals")).list();
    // The list keeps its order, so element 1 is the second professional written.
    ASSERT_EQ(professionals.size(), 2u);
    EXPECT_EQ(*professionals[1].record<Professional>(), bia);
}

TEST_F(StoredSessionTest, BoxWithARecordNoAdapterCanReadIsSetAsideAndOpensEmpty) {
    // The temporary box is destroyed at the end of this statement, so it is closed before the
    // second open.
    open()->write(QStringLiteral("company"), StoreValue::fromRecord(Company{3}));
    const store::AdapterRegistry none;
    // With no adapters the stored Company cannot be decoded, so the whole file is set aside and
    // the box starts empty.
    auto box = open(none);
    EXPECT_TRUE(box->read(QStringLiteral("company")).isNull());
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("quorvel_pdv.box.unreadable-*")}).size(), 1);
}

} // namespace
