/*
 * Opens a box file under a lock file, replays its frames into in-memory entries, and appends one
 * frame per change on writes. Each frame holds a key text and one value, and a later frame for a
 * key replaces an earlier one. A file that cannot be decoded is set aside and the box starts
 * empty; a large file more than twice its live content is rewritten at opening. Reads and writes
 * share m_mutex.
 */
#include "core/store/box.h"

#include "core/store/box_file.h"
#include "core/store/store_error.h"
#include "core/store/value_reader.h"
#include "core/store/value_writer.h"
#include "platform/file_lock.h"
#include "platform/native_path.h"

#include <QDir>
#include <QLoggingCategory>

namespace store {
namespace {

Q_LOGGING_CATEGORY(lcStorage, "quorvel.storage")

// A box is rewritten at opening once its file is this many times its live content, and at
// least this big (a small file is not worth the rewrite).
constexpr qint64 kCompactionRatio = 2;
constexpr qint64 kCompactionMinimum = 64 * 1024;

std::unique_ptr<platform::FileLock> lockBox(const QString& lockPath, const QString& name) {
    platform::FileLock::Attempt attempt = platform::FileLock::tryAcquire(platform::nativePath(lockPath));
    // busy means the lock is held elsewhere; no lock without busy is any other failure, reported
    // as Io.
    if (attempt.busy)
        throw storeError(
            StoreError::Code::Locked,
            QStringLiteral("The local store \"%1\" is already in use by another running instance "
                           "of the application (lock %2)")
                .arg(name, lockPath));
    if (!attempt.lock)
        throw storeError(StoreError::Code::Io, QString::fromStdString(attempt.error));
    return std::move(attempt.lock);
}

// These codes mean the bytes could not be decoded, so the file is set aside; Io, Locked and other
// codes propagate to the caller.
bool isUndecodable(StoreError::Code code) {
    return code == StoreError::Code::Corrupt || code == StoreError::Code::Range ||
           code == StoreError::Code::Type;
}

// Size a frame takes in the file, used to measure live content: a 100-byte plaintext counts as 104
// plus FrameCipher::kOverhead.
qint64 framedSize(const QByteArray& plaintext) {
    return 4 + FrameCipher::kOverhead + plaintext.size();
}

} // namespace

Box::Box(QString name, const AdapterRegistry& adapters) : m_name(std::move(name)), m_adapters(adapters) {}

Box::~Box() = default;

std::unique_ptr<Box> Box::open(const QString& folder, const QString& name, const QByteArray& key,
                               const AdapterRegistry& adapters, std::shared_ptr<platform::FileSystem> files) {
    std::unique_ptr<Box> box(new Box(name, adapters));
    const QDir dir(folder);
    // The lock is taken before the box file is opened, so a second holder fails with Locked
    // without touching the file.
    box->m_lock = lockBox(dir.filePath(name + QStringLiteral(".lock")), name);
    const QString path = dir.filePath(name + QStringLiteral(".box"));
    auto cipher = std::make_shared<const FrameCipher>(key);

    BoxFile::Loaded loaded;
    std::map<QString, QByteArray> lastFrames;
    try {
        loaded = BoxFile::open(path, cipher, files);
        box->loadFrames(loaded.frames, lastFrames);
    } catch (const StoreError& error) {
        // Decoding failures in BoxFile::open or loadFrames move the file aside; entries and
        // lastFrames are cleared because loadFrames may have filled them partly.
        if (!isUndecodable(error.code()))
            throw;
        const QString aside = BoxFile::setAside(path);
        qCWarning(lcStorage).noquote()
            << QStringLiteral("The local store file %1 cannot be read (%2); moved to %3, "
                              "starting with an empty store.")
                   .arg(path, QString::fromUtf8(error.what()), aside);
        box->m_setAsideFile = aside;
        box->m_entries.clear();
        lastFrames.clear();
        loaded = BoxFile::open(path, cipher, files);
    }
    if (loaded.droppedBytes > 0)
        qCInfo(lcStorage).noquote() << QStringLiteral("Dropped a damaged tail of %1 bytes from %2")
                                           .arg(loaded.droppedBytes)
                                           .arg(path);

    qint64 live = 0;
    // Live content counts only the last frame of each key, the frames a rewrite keeps.
    for (const auto& [key, frame] : lastFrames)
        live += framedSize(frame);
    // Example: a 200 KiB file with 80 KiB live is above 64 KiB and above 160 KiB, so it is
    // rewritten; with 120 KiB live it is not.
    if (loaded.file->size() > kCompactionMinimum && loaded.file->size() > kCompactionRatio * live) {
        std::vector<QByteArray> frames;
        for (auto& [key, frame] : lastFrames)
            frames.push_back(std::move(frame));
        try {
            loaded.file->rewrite(frames);
        } catch (const StoreError& error) {
            qCWarning(lcStorage).noquote() << QStringLiteral("The local store was not compacted: %1")
                                                  .arg(QString::fromUtf8(error.what()));
        }
        // Each write retries this, and is refused until it succeeds.
        if (const platform::FileOutcome failure = loaded.file->readyForAppend())
            qCWarning(lcStorage).noquote()
                << QStringLiteral("The local store takes no writes until this is mended: %1")
                       .arg(QString::fromStdString(failure->message));
    }
    box->m_file = std::move(loaded.file);
    return box;
}

void Box::loadFrames(const std::vector<QByteArray>& frames, std::map<QString, QByteArray>& lastFrames) {
    for (const QByteArray& frame : frames) {
        ValueReader reader(frame, m_adapters);
        QString key = reader.readText();
        StoreValue value = reader.readValue();
        // Bytes left after the value make the frame Corrupt, which sends the whole file aside.
        if (!reader.atEnd())
            throw storeError(StoreError::Code::Corrupt, QStringLiteral("A frame holds more than one value"));
        m_entries.insert(key, std::move(value));
        // Kept as the raw frame so compaction can rewrite it without encoding again.
        lastFrames[key] = frame;
    }
}

StoreValue Box::read(const QString& key) const {
    std::lock_guard lock(m_mutex);
    return m_entries.value(key);
}

void Box::write(const QString& key, StoreValue value) {
    std::vector<std::pair<QString, StoreValue>> change;
    change.emplace_back(key, std::move(value));
    writeAll(std::move(change));
}

void Box::writeAll(std::vector<std::pair<QString, StoreValue>> changes) {
    std::vector<QByteArray> frames;
    // Every frame is encoded before the mutex or the file is touched, so an unencodable value
    // leaves the box as it was.
    for (const auto& [key, value] : changes) {
        QByteArray& frame = frames.emplace_back();
        ValueWriter writer(frame, m_adapters);
        writer.writeText(key);
        writer.writeValue(value); // may throw before anything changed
    }
    std::lock_guard lock(m_mutex);
    m_file->append(frames); // may throw, having changed nothing
    // Memory changes only after the append returned, so entries never run ahead of the file.
    for (auto& [key, value] : changes)
        m_entries.insert(key, std::move(value));
}

} // namespace store
