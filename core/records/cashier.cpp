/*
 * Reads one cashier-list entry. created_at and updated_at are required local wall-clock texts;
 * every other field may be null or missing, but a wrongly typed value throws.
 */
#include "core/records/cashier.h"

Cashier Cashier::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .created_at = f.requiredDateTime("created_at", DateForm::LocalPattern),
        .opened_by_name = f.text("opened_by_name"),
        .start_amount = f.text("start_amount"),
        .updated_at = f.requiredDateTime("updated_at", DateForm::LocalPattern),
        .closed_by_name = f.text("closed_by_name"),
        .total_amount = f.text("total_amount"),
        .end_amount = f.text("end_amount"),
    };
}

QList<Cashier> cashiersFromJsonArray(const Json& list) {
    return readRecordList<Cashier>(list);
}
