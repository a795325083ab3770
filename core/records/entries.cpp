/*
 * Reads one finance entry. amount is lenient: JSON numbers and numeric texts both parse, and an
 * unparseable value reads as null rather than throwing. The payment method is reduced to its name,
 * with kNoPaymentMethod when it is not an object.
 */
#include "core/records/entries.h"

Entries Entries::fromJson(const Json& json) {
    const JsonFields f(json);
    // created_at, updated_at and the created_by object are required. A created_by that is missing
    // or not an object throws from f.object. due_date is a plain day text.
    return {
        .id = f.integer("id"),
        .unit_id = f.integer("unit_id"),
        .category_id = f.integer("category_id"),
        .created_by_id = f.integer("created_by_id"),
        .cashier_id = f.integer("cashier_id"),
        .payment_metod_id = f.integer("payment_metod_id"),
        .relatable_id = f.integer("relatable_id"),
        .amount = f.isNull("amount") ? std::nullopt : f.decimalOfTextForm("amount"),
        .description = f.text("description"),
        .status = f.text("status"),
        .relatable_type = f.text("relatable_type"),
        .operation = f.text("operation"),
        .payment_method_name = f.value("payment_method").is_object() ? f.object("payment_method").text("name")
                                                                     : kNoPaymentMethod,
        .created_by_name = f.text("created_by_name"),
        .created_at = f.requiredDateTime("created_at", DateForm::LocalPattern),
        .updated_at = f.requiredDateTime("updated_at", DateForm::LocalPattern),
        .due_date = f.dateTime("due_date", DateForm::LocalDay),
        .deleted_at = f.dateTime("deleted_at", DateForm::LocalPattern),
        .created_by = f.object("created_by").json(),
    };
}

QList<Entries> entriesFromJsonArray(const Json& list) {
    return readRecordList<Entries>(list);
}
