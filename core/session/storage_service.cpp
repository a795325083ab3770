/*
 * Finds the session box among the store's open boxes and reads the open cashier id, turning any
 * read failure into none.
 */
#include "core/session/storage_service.h"

#include "core/store/local_store.h"
#include "core/store/store_error.h"

#include <QDebug>

store::Box& StorageService::storage() {
    if (store::Box* box = store::LocalStore::instance().box(kBoxName))
        return *box;
    throw store::storeError(store::StoreError::Code::NotOpen,
                            QStringLiteral("The local store box \"%1\" is not open").arg(kBoxName));
}

std::optional<qint64> StorageService::openCashierId() {
    try {
        return storage().read(kCashierId).integer();
    } catch (const std::exception& error) {
        qWarning() << "Open cashier not readable:" << error.what();
        return std::nullopt;
    }
}
