#pragma once

#include "core/store/adapter_registry.h"
#include "core/store/box.h"

#include <QHash>
#include <QString>

#include <memory>

namespace platform {
class SecretStore;
}

namespace store {

// The local key-value store of the process: the record adapters, the folder of the box
// files, the storage of their keys, the file system they are written through and the boxes
// opened so far. Used from the UI thread.
class LocalStore final {
public:
    // The store of the application; tests may build their own.
    static LocalStore& instance();

    LocalStore() = default;
    LocalStore(const LocalStore&) = delete;
    LocalStore& operator=(const LocalStore&) = delete;

    // Adds a record adapter. All adapters come before the first box is opened, because
    // opening decodes every stored record. Throws StoreError (Type) for a type id or a record
    // type registered twice.
    void registerAdapter(std::unique_ptr<TypeAdapter> adapter);
    const AdapterRegistry& adapters() const { return m_adapters; }

    // Sets the folder of the box files, where their keys are kept and what writes the files.
    void init(QString folder, std::shared_ptr<platform::SecretStore> secrets,
              std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local());

    // The box `name` (the lower-case form is used), opened now unless it is open already: its
    // key is fetched from the secret storage (a new one is made on first use) and its file
    // is loaded (see Box::open). Throws StoreError: NotOpen before init, Key, Locked or Io as
    // the failing step reports; nothing is kept open then.
    Box& openBox(const QString& name);
    // The open box `name`, or null.
    Box* box(const QString& name) const;
    // Closes every box.
    void close();

private:
    AdapterRegistry m_adapters;
    QString m_folder;
    std::shared_ptr<platform::SecretStore> m_secrets;
    std::shared_ptr<platform::FileSystem> m_files;
    QHash<QString, std::shared_ptr<Box>> m_boxes;
};

} // namespace store
