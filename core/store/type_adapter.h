#pragma once

#include "core/store/store_value.h"

#include <typeindex>

namespace store {

class ValueReader;
class ValueWriter;

// Writes and reads one record type of the store. The store writes the adapter's type id in
// front of every record and hands the rest of the bytes to the adapter registered for it.
class TypeAdapter {
public:
    virtual ~TypeAdapter() = default;

    // Fixed per record type and unique in the store.
    virtual int typeId() const = 0;
    // The C++ type of the records this adapter writes and reads.
    virtual std::type_index recordType() const = 0;
    // Writes the record held by `record`. Throws StoreError (Type) for any other value.
    virtual void write(ValueWriter& writer, const StoreValue& record) const = 0;
    // Reads one record written by `write`. Throws StoreError: Range when the bytes end too
    // early ("Not enough bytes available."), Type when a field holds a value of the wrong kind.
    virtual StoreValue read(ValueReader& reader) const = 0;
};

} // namespace store
