#pragma once

#include "core/records/json_read.h"

// An appointment, or one step of an appointment's history.
struct AppoitmentModel {
    std::optional<qint64> id;
    std::optional<qint64> customer_id;
    std::optional<QString> customer_name;
    std::optional<QString> customer_federal_tax_id;
    std::optional<QString> customer_email;
    std::optional<QString> customer_phone;
    std::optional<qint64> professional_id;
    std::optional<qint64> service_id;
    std::optional<QString> note;
    std::optional<QString> status;
    // Texts, not converted.
    std::optional<QString> started_at;
    std::optional<QString> ended_at;
    std::optional<QString> deleted_at;
    std::optional<qint64> created_by_id;
    std::optional<qint64> updated_by_id;
    std::optional<QDateTime> created_at; // local wall-clock; required
    std::optional<QString> user_name;
    std::optional<QString> changes_to_text; // the history step described in words

    static AppoitmentModel fromJson(const Json& json);

    bool operator==(const AppoitmentModel&) const = default;
};

QList<AppoitmentModel> appointementsFromJsonArray(const Json& list);
