/*
 * Builds an AppoitmentModel from one backend JSON object through JsonFields. Missing or null keys
 * read as nullopt, and a value of the wrong kind throws RecordReadError naming its place.
 */
#include "core/records/appoitment_model.h"

AppoitmentModel AppoitmentModel::fromJson(const Json& json) {
    const JsonFields f(json);
    // The start, end and deletion times stay as raw text. Only created_at is parsed, as local
    // wall-clock time, and a missing created_at fails the whole record.
    return {
        .id = f.integer("id"),
        .customer_id = f.integer("customer_id"),
        .customer_name = f.text("customer_name"),
        .customer_federal_tax_id = f.text("customer_federal_tax_id"),
        .customer_email = f.text("customer_email"),
        .customer_phone = f.text("customer_phone"),
        .professional_id = f.integer("professional_id"),
        .service_id = f.integer("service_id"),
        .note = f.text("note"),
        .status = f.text("status"),
        .started_at = f.text("started_at"),
        .ended_at = f.text("ended_at"),
        .deleted_at = f.text("deleted_at"),
        .created_by_id = f.integer("created_by_id"),
        .updated_by_id = f.integer("updated_by_id"),
        .created_at = f.requiredDateTime("created_at", DateForm::LocalPattern),
        .user_name = f.text("user_name"),
        .changes_to_text = f.text("changes_to_text"),
    };
}

// Reads each element of the list as one record with AppoitmentModel::fromJson.
QList<AppoitmentModel> appointementsFromJsonArray(const Json& list) {
    return readRecordList<AppoitmentModel>(list);
}
