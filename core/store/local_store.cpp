/*
 * Keeps the adapters, folder, secret store and file system given to init(), and opens each box
 * once, caching it under its lower-case name.
 */
#include "core/store/local_store.h"

#include "core/store/box_key.h"
#include "core/store/store_error.h"

namespace store {

LocalStore& LocalStore::instance() {
    static LocalStore store;
    return store;
}

void LocalStore::registerAdapter(std::unique_ptr<TypeAdapter> adapter) {
    m_adapters.add(std::move(adapter));
}

void LocalStore::init(QString folder, std::shared_ptr<platform::SecretStore> secrets,
                      std::shared_ptr<platform::FileSystem> files) {
    m_folder = std::move(folder);
    m_secrets = std::move(secrets);
    m_files = std::move(files);
}

Box& LocalStore::openBox(const QString& name) {
    const QString lower = name.toLower();
    if (Box* open = box(lower))
        return *open;
    if (!m_secrets || m_folder.isEmpty())
        throw storeError(StoreError::Code::NotOpen,
                         QStringLiteral("The local store is opened before it was given its folder"));
    // The key is fetched before the box is opened, and the box is cached only once Box::open
    // returns, so a throw at either step leaves nothing cached.
    std::shared_ptr<Box> opened =
        Box::open(m_folder, lower, fetchBoxKey(*m_secrets, lower), m_adapters, m_files);
    m_boxes.insert(lower, opened);
    return *opened;
}

Box* LocalStore::box(const QString& name) const {
    const auto it = m_boxes.constFind(name.toLower());
    return it == m_boxes.cend() ? nullptr : it->get();
}

void LocalStore::close() {
    // Dropping the cached boxes destroys them, which releases their locks.
    m_boxes.clear();
}

} // namespace store
