#pragma once

#include "core/store/type_adapter.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace store {

// The record adapters known to the store, found by type id (reading) or record type
// (writing). Adapters are added before a box is opened and live as long as the registry.
class AdapterRegistry final {
public:
    // Throws StoreError (Type) when the type id or the record type is already taken.
    void add(std::unique_ptr<TypeAdapter> adapter);

    // The adapter, or null when none is registered.
    const TypeAdapter* byTypeId(int typeId) const;
    const TypeAdapter* byRecordType(std::type_index type) const;

private:
    std::vector<std::unique_ptr<TypeAdapter>> m_adapters;
    std::map<int, const TypeAdapter*> m_byTypeId;
    std::map<std::type_index, const TypeAdapter*> m_byRecordType;
};

} // namespace store
