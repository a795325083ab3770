/*
 * Opens the application's store box in a folder on the LocalStore singleton, registering the
 * record adapters first when they are missing.
 */
#include "services/storage/open_session_store.h"

#include "app/models/adapters/record_adapters.h"
#include "services/storage/local_store.h"
#include "services/storage_service.h"

namespace store {

Box& openSessionStore(const QString& folder, std::shared_ptr<platform::SecretStore> secrets) {
    LocalStore& local = LocalStore::instance();
    // The company adapter marks that registration is done, so reopening does not register the
    // adapters twice.
    if (local.adapters().byTypeId(CompanyAdapter().typeId()) == nullptr)
        registerRecordAdapters(local);
    local.init(folder, std::move(secrets));
    return local.openBox(StorageService::kBoxName);
}

} // namespace store
