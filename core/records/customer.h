#pragma once

#include "core/records/json_read.h"

// A customer (contact) of the company.
struct Customer {
    std::optional<qint64> id;
    std::optional<QString> short_name;
    std::optional<QString> phones; // the first phone number, "" when none
    std::optional<QString> emails; // the first e-mail address, "" when none
    std::optional<QString> zip;
    std::optional<QString> address;
    std::optional<QString> address_number;
    std::optional<qint64> city;     // the city's id, from a "city" object or the value itself
    std::optional<QString> country; // the country's name, from a "country" object or the value itself
    std::optional<qint64> state;    // the state's id, from a "state" object or the value itself
    std::optional<QString> neighborhood;
    std::optional<QString> gender;
    std::optional<QString> birthdate; // "" when none
    std::optional<QString> complement;
    std::optional<QString> federal_tax_id; // CPF or CNPJ
    std::optional<QString> contributor_type;
    std::optional<qint64> channel; // the acquisition channel's id, 0 when none

    static Customer fromJson(const Json& json);

    bool operator==(const Customer&) const = default;
};

QList<Customer> custumersFromJsonArray(const Json& list);
