#pragma once

#include "core/records/json_read.h"

// The company of the session and its fiscal settings.
struct Company {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> env_id; // 1 is the production fiscal environment
    std::optional<QString> sat_sign_ac;
    std::optional<QString> federal_tax_id;
    std::optional<QString> state_tax_id;
    std::optional<QString> printer_model;
    std::optional<QString> state; // two-letter code; "SP" issues through the SAT device
    std::optional<qint64> csc_id;
    std::optional<QString> csc_token;
    std::optional<bool> nfe_activated;
    std::optional<bool> auto_issue;
    std::optional<QString> sat_activation_code;
    std::optional<QString> sat_model;
    std::optional<QString> primary_color; // "#" and six hexadecimal digits
    std::optional<QString> logo_url;

    static Company fromJson(const Json& json);

    const std::optional<QString>& satModel() const { return sat_model; }
    const std::optional<QString>& primaryColor() const { return primary_color; }
    const std::optional<QString>& logoUrl() const { return logo_url; }

    bool operator==(const Company&) const = default;
};

QList<Company> companiesFromJsonArray(const Json& list);
