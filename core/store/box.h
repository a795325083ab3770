#pragma once

#include "core/store/store_value.h"
#include "platform/file_system.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace platform {
class FileLock;
}

namespace store {

class AdapterRegistry;
class BoxFile;

// One open box of the local store: every key and its last value in memory, backed by an
// encrypted append-only file "<name>.box" in the store's folder.
// Reads come from memory and never touch the file. A write reaches the file before it returns
// and only then changes what reads see, so memory always holds what the file gives back on
// the next opening; a write the file refuses throws and changes nothing. Reads and writes may
// come from any thread.
class Box final {
public:
    // Opens the box `name` (lower-case) in `folder` with the 32-byte `key`:
    // - takes the box's lock, or throws StoreError (Locked) when another instance holds it;
    // - loads the whole file; a damaged tail is cut off (the values before it stay), and the
    //   file's name is synced to the disk (a former run may have ended before it was);
    // - a file that cannot be decoded at all (not a box, another key, a record that no adapter
    //   can read) is moved aside under a time-stamped name, with one line on the console,
    //   and the box opens empty;
    // - rewrites the file with only its live values when it has grown well past them. When
    //   that fails before the new file takes the name, the box goes on with the old one. Once
    //   the new one has it, the box writes only to the new one: a failure of what follows (the
    //   sync of its name, its opening) is logged and refuses every write until the retry
    //   that each write makes first succeeds.
    // Throws StoreError (Io) when the file system refuses, (Key) for a key of the wrong size.
    // `adapters` must outlive the box; every write goes through `files`.
    static std::unique_ptr<Box>
    open(const QString& folder, const QString& name, const QByteArray& key, const AdapterRegistry& adapters,
         std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local());
    // Releases the lock.
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& name() const { return m_name; }
    // The name the box's file was moved to at opening because it could not be decoded (the box
    // opened empty); empty when the file was read.
    const QString& setAsideFile() const { return m_setAsideFile; }
    // The value last written under `key`; null for a key never written.
    StoreValue read(const QString& key) const;
    // Replaces the value under `key` once the file holds it in a way that survives a power
    // cut. Throws StoreError, changing nothing: Type when the value holds a record whose type
    // has no adapter, Io when the file refuses the write (StoreError::fileFailure() tells a
    // full disk apart), or when the file's name is not yet known to be on the disk, after a
    // compaction whose folder sync failed; each write tries that sync again first.
    void write(const QString& key, StoreValue value);
    // Replaces the values of several keys in one write to the file: every one of them or,
    // when StoreError is thrown as by write(), none.
    void writeAll(std::vector<std::pair<QString, StoreValue>> changes);

private:
    Box(QString name, const AdapterRegistry& adapters);
    void loadFrames(const std::vector<QByteArray>& frames, std::map<QString, QByteArray>& lastFrames);

    QString m_name;
    QString m_setAsideFile;
    const AdapterRegistry& m_adapters;
    mutable std::mutex m_mutex;
    QHash<QString, StoreValue> m_entries;
    std::unique_ptr<platform::FileLock> m_lock;
    std::unique_ptr<BoxFile> m_file;
};

} // namespace store
