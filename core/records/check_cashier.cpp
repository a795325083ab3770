/*
 * Reads the open-cashier check. Unlike the cashier list, created_at may be missing or null here.
 */
#include "core/records/check_cashier.h"

CheckCashier CheckCashier::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .created_at = f.dateTime("created_at", DateForm::LocalPattern),
        .start_amount = f.text("start_amount"),
    };
}
