/*
 * Pins down the strict field reading that the record readers build on. JsonFields wraps one JSON
 * object, and each typed getter returns the value, returns nothing for null or a missing key, or
 * throws RecordReadError for any other kind. Nested objects are reached through object(), and the
 * error place grows into a dotted path. readRecordList adds the element index to that path.
 */
#include "core/records/json_read.h"

#include <gtest/gtest.h>

namespace {

Json parse(const char* text) {
    return Json::parse(text);
}

TEST(JsonReadTest, IntegerFieldTakesOnlyJsonIntegers) {
    const Json json = parse(R"({"a": 10, "b": -3, "c": 9223372036854775807, "d": null})");
    const JsonFields f(json);
    EXPECT_EQ(f.integer("a"), 10);
    EXPECT_EQ(f.integer("b"), -3);
    EXPECT_EQ(f.integer("c"), 9223372036854775807LL);
    EXPECT_EQ(f.integer("d"), std::nullopt);
    EXPECT_EQ(f.integer("missing"), std::nullopt);
    // Integers must be JSON integers that fit in signed 64 bits. The values 10.0 and 1e2, a
    // numeric text, a boolean, an object, and 18446744073709551615 (which is beyond the maximum
    // read at c) all throw.
    for (const char* refused : {R"({"a": 10.0})", R"({"a": "10"})", R"({"a": true})", R"({"a": {}})",
                                R"({"a": 18446744073709551615})", R"({"a": 1e2})"}) {
        const Json refusedJson = parse(refused);
        EXPECT_THROW(JsonFields(refusedJson).integer("a"), RecordReadError) << refused;
    }
}

// text needs a JSON string and boolean needs a JSON boolean, so the text "true" fails. floating
// takes 10.0 and 1e1 but not the integer 10.
TEST(JsonReadTest, TextBooleanAndFloatingFieldsAreStrict) {
    const Json json =
        parse(R"({"t": "Açaí", "n": 5, "b": false, "s": "true", "f": 10.0, "i": 10, "e": 1e1})");
    const JsonFields f(json);
    EXPECT_EQ(f.text("t"), QStringLiteral("Açaí"));
    EXPECT_THROW(f.text("n"), RecordReadError);
    EXPECT_EQ(f.boolean("b"), false);
    EXPECT_THROW(f.boolean("s"), RecordReadError);
    EXPECT_EQ(f.floating("f"), 10.0);
    EXPECT_EQ(f.floating("e"), 10.0);
    EXPECT_THROW(f.floating("i"), RecordReadError);
    EXPECT_THROW(f.floating("t"), RecordReadError);
}

// textForm writes each value as its JSON text, keeping 25.0 apart from 25. A string is written as
// its bare content, so the text 25.50 keeps its trailing zero.
TEST(JsonReadTest, TextFormWritesEveryKind) {
    const struct {
        const char* json;
        const char* form;
    } cases[] = {
        {R"(12.5)", "12.5"}, {R"(25)", "25"},     {R"(25.0)", "25.0"}, {R"("25.50")", "25.50"},
        {R"(null)", "null"}, {R"(true)", "true"}, {R"(-7)", "-7"},     {R"([1,"a"])", R"([1,"a"])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textForm(parse(c.json)), c.form) << c.json;
}

// A wrong-kind error names the path outer.csc_token but leaves the value out of its message.
// JsonFields itself refuses a non-object, and object() fails both on a text and on a missing key.
TEST(JsonReadTest, ErrorsNameThePlaceAndNeverQuoteAWrongKindValue) {
    const Json json = parse(R"({"outer": {"csc_token": 123456}})");
    try {
        JsonFields(json).object("outer").text("csc_token");
        FAIL() << "no error";
    } catch (const RecordReadError& error) {
        EXPECT_EQ(error.kind(), RecordReadError::Kind::WrongKind);
        EXPECT_EQ(error.place(), "outer.csc_token");
        EXPECT_EQ(std::string(error.what()).find("123456"), std::string::npos) << error.what();
    }
    const Json list = parse("[1]");
    EXPECT_THROW(JsonFields{list}, RecordReadError);
    const Json textObject = parse(R"({"o": "x"})");
    EXPECT_THROW(JsonFields(textObject).object("o"), RecordReadError);
    const Json empty = Json::object();
    EXPECT_THROW(JsonFields(empty).object("o"), RecordReadError);
}

// dateTime reads null as absent, while requiredDateTime treats null, like a missing key, as an
// error. A text that does not match the form throws BadFormat, and unlike wrong-kind errors, its
// message quotes the text.
TEST(JsonReadTest, DateTimeFieldsFollowTheirForm) {
    const Json json =
        parse(R"({"d": "2024-03-05T14:07:09.120-03:00", "n": null, "x": "05/03/2024", "i": 5})");
    const JsonFields f(json);
    EXPECT_EQ(f.dateTime("d", DateForm::LocalPattern)->time(), QTime(14, 7, 9, 120));
    EXPECT_EQ(f.dateTime("n", DateForm::LocalPattern), std::nullopt);
    EXPECT_THROW(f.requiredDateTime("n", DateForm::LocalPattern), RecordReadError);
    EXPECT_THROW(f.requiredDateTime("missing", DateForm::LocalPattern), RecordReadError);
    try {
        f.dateTime("x", DateForm::LocalPattern);
        FAIL() << "no error";
    } catch (const RecordReadError& error) {
        EXPECT_EQ(error.kind(), RecordReadError::Kind::BadFormat);
        EXPECT_NE(std::string(error.what()).find("05/03/2024"), std::string::npos) << error.what();
    }
    EXPECT_THROW(f.dateTime("i", DateForm::Iso), RecordReadError);
}

// readRecordList reads each element with the record's fromJson. Given the label items, a bad field
// is reported at items[1].id, a non-object element at items[1], and a non-array input at items.
TEST(JsonReadTest, ListErrorsCarryTheElementIndex) {
    struct Id {
        std::optional<qint64> id;
        static Id fromJson(const Json& json) { return {JsonFields(json).integer("id")}; }
    };
    EXPECT_EQ(readRecordList<Id>(parse(R"([{"id": 1}, {"id": 2}])")).size(), 2);
    EXPECT_TRUE(readRecordList<Id>(parse("[]")).isEmpty());
    const struct {
        const char* json;
        const char* place;
    } failures[] = {
        {R"([{"id": 1}, {"id": "2"}])", "items[1].id"},
        {R"([{"id": 1}, 7])", "items[1]"},
        {R"({"id": 1})", "items"},
    };
    for (const auto& c : failures) {
        try {
            readRecordList<Id>(parse(c.json), "items");
            ADD_FAILURE() << c.json;
        } catch (const RecordReadError& error) {
            EXPECT_EQ(error.place(), c.place) << c.json;
        }
    }
}

} // namespace
