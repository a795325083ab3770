#pragma once

#include "core/records/json_read.h"
#include "support/print_qstring.h"

#include <gtest/gtest.h>

#include <QString>

#include <functional>
#include <ostream>
#include <string>

// Builds a JSON object from a base fixture with some keys replaced (or removed, when the new value is
// the text "<missing>"), so each table row states only what it changes.
inline Json withChanges(const char* base, const char* changes) {
    Json json = Json::parse(base);
    const Json changed = Json::parse(changes);
    for (const auto& [key, value] : changed.items()) {
        if (value == "<missing>")
            json.erase(key);
        else
            json[key] = value;
    }
    return json;
}

// Expects `read` to throw a RecordReadError at `place`.
template <class Read> void expectReadError(Read read, const std::string& place, const std::string& label) {
    try {
        read();
        ADD_FAILURE() << label << ": read without error";
    } catch (const RecordReadError& error) {
        EXPECT_EQ(error.place(), place) << label << ": " << error.what();
    }
}
