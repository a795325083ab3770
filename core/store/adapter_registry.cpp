/*
 * Owns the registered adapters and indexes them twice, by type id for reading and by record type
 * for writing, refusing duplicates in either.
 */
#include "core/store/adapter_registry.h"

#include "core/store/store_error.h"

namespace store {

void AdapterRegistry::add(std::unique_ptr<TypeAdapter> adapter) {
    if (m_byTypeId.contains(adapter->typeId()))
        throw storeError(StoreError::Code::Type,
                         QStringLiteral("Type id %1 is already registered").arg(adapter->typeId()));
    if (m_byRecordType.contains(adapter->recordType()))
        throw storeError(
            StoreError::Code::Type,
            QStringLiteral("A record type is registered twice (type id %1)").arg(adapter->typeId()));
    // Both checks run before either map changes, so a rejected adapter leaves the registry as it
    // was; the raw pointers stay valid because m_adapters owns the adapters.
    m_byTypeId.emplace(adapter->typeId(), adapter.get());
    m_byRecordType.emplace(adapter->recordType(), adapter.get());
    m_adapters.push_back(std::move(adapter));
}

const TypeAdapter* AdapterRegistry::byTypeId(int typeId) const {
    const auto it = m_byTypeId.find(typeId);
    return it == m_byTypeId.end() ? nullptr : it->second;
}

const TypeAdapter* AdapterRegistry::byRecordType(std::type_index type) const {
    const auto it = m_byRecordType.find(type);
    return it == m_byRecordType.end() ? nullptr : it->second;
}

} // namespace store
