/*
 * Starts the local store singleton: adapters registered once, folder and key storage handed over,
 * then the session box opened and returned.
 */
#include "core/session/open_session_store.h"

#include "core/session/record_adapters.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"

namespace store {

Box& openSessionStore(const QString& folder, std::shared_ptr<platform::SecretStore> secrets,
                      std::shared_ptr<platform::FileSystem> files) {
    LocalStore& local = LocalStore::instance();
    // AdapterRegistry::add throws on a taken type id, so a repeat call in one process skips
    // registration.
    if (local.adapters().byTypeId(CompanyAdapter().typeId()) == nullptr)
        registerRecordAdapters(local);
    local.init(folder, std::move(secrets), std::move(files));
    return local.openBox(StorageService::kBoxName);
}

} // namespace store
