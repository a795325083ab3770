/*
 * Reads the session company's record field by field through JsonFields. No field is required, but
 * ids must be JSON integers, flags JSON booleans and the rest texts, and any other kind throws
 * RecordReadError. csc_id and env_id are integers, while csc_token and the SAT codes stay texts.
 */
#include "core/records/company.h"

Company Company::fromJson(const Json& json) {
    const JsonFields f(json);
    return {
        .id = f.integer("id"),
        .name = f.text("name"),
        .env_id = f.integer("env_id"),
        .sat_sign_ac = f.text("sat_sign_ac"),
        .federal_tax_id = f.text("federal_tax_id"),
        .state_tax_id = f.text("state_tax_id"),
        .printer_model = f.text("printer_model"),
        .state = f.text("state"),
        .csc_id = f.integer("csc_id"),
        .csc_token = f.text("csc_token"),
        .nfe_activated = f.boolean("nfe_activated"),
        .auto_issue = f.boolean("auto_issue"),
        .sat_activation_code = f.text("sat_activation_code"),
        .sat_model = f.text("sat_model"),
        .primary_color = f.text("primary_color"),
        .logo_url = f.text("logo_url"),
    };
}

QList<Company> companiesFromJsonArray(const Json& list) {
    return readRecordList<Company>(list);
}
