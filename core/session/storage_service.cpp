#include "core/session/storage_service.h"

#include "core/store/local_store.h"
#include "core/store/store_error.h"

store::Box& StorageService::storage() {
    if (store::Box* box = store::LocalStore::instance().box(kBoxName))
        return *box;
    throw store::storeError(store::StoreError::Code::NotOpen,
                            QStringLiteral("The local store box \"%1\" is not open").arg(kBoxName));
}
