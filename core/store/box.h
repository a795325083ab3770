#pragma once

#include "core/store/store_value.h"

#include <QHash>
#include <QString>

#include <map>
#include <memory>
#include <mutex>

namespace platform {
class FileLock;
}

namespace store {

class AdapterRegistry;
class BoxWriter;

// One open box of the local store: every key and its last value in memory, backed by an
// encrypted append-only file "<name>.box" in the store's folder.
// Reads come from memory and never touch the file. A write is seen by every later read at
// once and reaches the file in the background, in the order of the write calls; should the
// file refuse it, the box takes the change back. Reads and writes may come from any thread.
class Box final {
public:
    // Opens the box `name` (lower-case) in `folder` with the 32-byte `key`:
    // - takes the box's lock, or throws StoreError (Locked) when another instance holds it;
    // - loads the whole file; a damaged tail is cut off (the values before it stay);
    // - a file that cannot be decoded at all (not a box, another key, a record that no adapter
    //   can read) is moved aside under a time-stamped name, with one line on the console,
    //   and the box opens empty;
    // - rewrites the file with only its live values when it has grown well past them.
    // Throws StoreError (Io) when the file system refuses, (Key) for a key of the wrong size.
    // `adapters` must outlive the box.
    static std::unique_ptr<Box> open(const QString& folder, const QString& name, const QByteArray& key,
                                     const AdapterRegistry& adapters);
    // Writes every pending change, then releases the lock.
    ~Box();
    Box(const Box&) = delete;
    Box& operator=(const Box&) = delete;

    const QString& name() const { return m_name; }
    // The value last written under `key`; null for a key never written.
    StoreValue read(const QString& key) const;
    // Replaces the value under `key`. Throws StoreError (Type), changing nothing, when the
    // value holds a record whose type has no adapter.
    void write(const QString& key, StoreValue value);
    // Returns once every write made so far has reached the file (or failed).
    void flush();

private:
    struct Entry {
        StoreValue value;
        quint64 sequence = 0;
    };
    struct Undo {
        QString key;
        std::optional<Entry> previous;
    };
    Box(QString name, const AdapterRegistry& adapters);
    void loadFrames(const std::vector<QByteArray>& frames, std::map<QString, QByteArray>& lastFrames);
    void written(quint64 sequence, const QString* failure);

    QString m_name;
    const AdapterRegistry& m_adapters;
    mutable std::mutex m_mutex;
    QHash<QString, Entry> m_entries;
    std::map<quint64, Undo> m_pending;
    quint64 m_lastSequence = 0;
    std::unique_ptr<platform::FileLock> m_lock;
    std::unique_ptr<BoxWriter> m_writer; // last: stops (and flushes) before the rest goes
};

} // namespace store
