/*
 * Returns the store box named kBoxName from the LocalStore singleton, and throws a NotOpen store
 * error when that box has not been opened.
 */
#include "services/storage_service.h"

#include "services/storage/local_store.h"
#include "services/storage/store_error.h"

store::Box& StorageService::storage() {
    if (store::Box* box = store::LocalStore::instance().box(kBoxName))
        return *box;
    throw store::storeError(store::StoreError::Code::NotOpen,
                            QStringLiteral("The local store box \"%1\" is not open").arg(kBoxName));
}
