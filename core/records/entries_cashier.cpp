/*
 * Reads the current cashier's entries. An absent category, payment method or description becomes
 * kNone, and an absent amount becomes "0.0".
 */
#include "core/records/entries_cashier.h"

namespace {

// Compares against JSON strings, so the booleans true and false give nullopt.
std::optional<bool> flagText(const Json& value) {
    if (value == "true")
        return true;
    if (value == "false")
        return false;
    return std::nullopt;
}

// The "name" of the object under `key`, or kNone when the value is null.
std::optional<QString> nameOrNone(const JsonFields& f, std::string_view key) {
    // Only a null or missing value gives kNone. A present non-object throws, and an object without
    // "name" gives nullopt.
    return f.isNull(key) ? EntriesCashier::kNone : f.object(key).text("name");
}

} // namespace

EntriesCashier EntriesCashier::fromJson(const Json& json) {
    const JsonFields f(json);
    // created_by must be an object, since charged is read from its name.
    return {
        .id = f.integer("id"),
        .sale_id = f.integer("sale_id"),
        .amount = f.text("amount").value_or(QStringLiteral("0.0")),
        .category = nameOrNone(f, "category"),
        .payment_method = nameOrNone(f, "payment_method"),
        .charged = f.object("created_by").text("name"),
        .description = f.text("description").value_or(kNone),
        .operation = f.text("operation"),
        .isSale = flagText(f.value("is_sale")),
        .can_delete = flagText(f.value("can_delete")),
        .created_at = f.requiredDateTime("created_at", DateForm::LocalPattern),
    };
}

QList<EntriesCashier> entriesCashierFromJsonArray(const Json& list) {
    return readRecordList<EntriesCashier>(list);
}
