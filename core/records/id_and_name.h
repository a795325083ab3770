#pragma once

#include "core/records/json_read.h"

// The two fields shared by the reference records (Channel, Payment, Categorie, City), read from and
// named by the keys "id" and "name".
struct IdAndName {
    std::optional<qint64> id;
    std::optional<QString> name;

    bool operator==(const IdAndName&) const = default;
};

// Reads `Record`, a record made of IdAndName alone, from one JSON object.
template <class Record> Record readIdAndName(const Json& json) {
    const JsonFields f(json);
    Record record;
    record.id = f.integer("id");
    record.name = f.text("name");
    return record;
}
