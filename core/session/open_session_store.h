#pragma once

#include "core/store/box.h"
#include "platform/file_system.h"

#include <memory>

namespace platform {
class SecretStore;
}

namespace store {

// The start-up steps of the local store, in order: registers the record adapters (once per
// process), gives the store its folder (the user's Documents folder) and the storage of its
// key, and opens the box "quorvel_pdv", which StorageService::storage() finds from then on.
// Tests call it with a temporary folder, a fake secret storage and, to see the disk refuse, a
// fake file system, and LocalStore::close() after. Throws StoreError as LocalStore::openBox does.
Box& openSessionStore(const QString& folder, std::shared_ptr<platform::SecretStore> secrets,
                      std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local());

} // namespace store
