/*
 * Reads a cashier's running position from JSON. Amounts stay decimal texts, and total keeps the
 * text form of whatever value came. The "opened_by" object must be present, and only its name is
 * kept. The "payments" array must also be present, and every element of it must be an object.
 */
#include "core/records/position_cashier.h"

namespace {

// Only pickup and deposit fall back to this text. The closing's amounts stay null, so that an
// amount the backend never gave is not sent back to it as zero.
const QString kZeroAmount = QStringLiteral("0.0");

} // namespace

PositionCashier PositionCashier::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .opened_by = f.object("opened_by").text("name"),
        .start_amount = f.text("start_amount"),
        .outgoing = f.text("outgoing"),
        .pickup = f.text("pickup").value_or(kZeroAmount),
        .complement = f.text("complement"),
        .total = QString::fromStdString(textForm(f.value("total"))),
        .end_amount = f.text("end_amount"),
        .closing = f.text("closing"),
        .deposit = f.text("deposit").value_or(kZeroAmount),
        .note = f.text("note"),
        .payments = readJsonList(f.array("payments"), f.place("payments"), true),
        .created_at = f.text("created_at"),
        .updated_at = f.text("updated_at"),
        .closed_at = f.text("closed_at"),
    };
}

QList<PositionCashier> positionFromJsonArray(const Json& list) {
    return readRecordList<PositionCashier>(list);
}
