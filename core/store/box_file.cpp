/*
 * Reads, creates, appends to and replaces the encrypted file of one box. open() reads the whole
 * file into memory, checks the header and its key-check frame, collects frames up to the first
 * that is incomplete or fails to open, and notes where the good part ends. Three fields carry work
 * left undone between calls: m_nameUnsynced, m_file and m_refusedTail. readyForAppend() settles
 * them in that order, and append() calls it before every write, so a failed step stays pending for
 * the next try.
 */
#include "core/store/box_file.h"

#include "core/store/store_error.h"
#include "platform/native_path.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

namespace store {
namespace {

constexpr char kMagic[] = "QVRLBOX1";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
// Plaintext of the first frame after the header; a file whose first frame does not open to exactly
// these bytes is treated as not a box or sealed with another key.
constexpr char kKeyCheck[] = "quorvel box key check";
// No session value comes near this; a larger length is damage, not a frame.
constexpr quint32 kMaxFrame = 64 * 1024 * 1024;

StoreError ioError(const QString& path, const QFileDevice& file) {
    return storeError(StoreError::Code::Io, path + QStringLiteral(": ") + file.errorString());
}

// Decodes a 4-byte little-endian length: bytes 2C 01 00 00 give 300. The top byte is widened to
// quint32 before its shift, because an unsigned char promotes to int and shifting 0x80 or more by
// 24 would overflow it.
quint32 readLength(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<quint32>(b[3]) << 24);
}

// The inverse of readLength(): 300 becomes 2C 01 00 00; only the low 32 bits of `length` are kept.
QByteArray lengthBytes(qsizetype length) {
    QByteArray bytes(4, Qt::Uninitialized);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(static_cast<quint32>(length) >> (8 * i));
    return bytes;
}

// The sealed frame starting at `at`, or nothing when it is incomplete or not authentic.
std::optional<QByteArray> frameAt(const QByteArray& content, qsizetype at, const FrameCipher& cipher,
                                  qsizetype& next) {
    if (content.size() - at < 4)
        return std::nullopt;
    const quint32 length = readLength(content.constData() + at);
    // Example: 100 bytes in all and a frame at 8 announcing 200 bytes: only 88 remain after the
    // length, so nothing is returned.
    if (length > kMaxFrame || content.size() - at - 4 < static_cast<qsizetype>(length))
        return std::nullopt;
    // Set before the frame is authenticated, so callers must ignore it when nothing is returned.
    next = at + 4 + length;
    return cipher.open(content.constData() + at + 4, length);
}

std::string_view bytesOf(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

BoxFile::BoxFile(QString path, std::shared_ptr<const FrameCipher> cipher,
                 std::shared_ptr<platform::FileSystem> files)
    : m_path(std::move(path)), m_cipher(std::move(cipher)), m_files(std::move(files)) {}

QByteArray BoxFile::framed(const QByteArray& plaintext) const {
    const QByteArray sealed = m_cipher->seal(plaintext);
    return lengthBytes(sealed.size()) + sealed;
}

BoxFile::Loaded BoxFile::open(const QString& path, std::shared_ptr<const FrameCipher> cipher,
                              std::shared_ptr<platform::FileSystem> files) {
    Loaded loaded;
    loaded.file.reset(new BoxFile(path, std::move(cipher), std::move(files)));
    BoxFile& box = *loaded.file;
    // A missing or empty file is replaced by a fresh one holding only the header, as if the box
    // had never been written.
    if (!QFileInfo::exists(path) || QFileInfo(path).size() == 0) {
        box.create();
        return loaded;
    }
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly))
        throw ioError(path, in);
    const QByteArray content = in.readAll();
    in.close();

    qsizetype at = kMagicSize;
    // An empty optional never equals the key-check bytes, so a first frame that fails to open
    // counts as a wrong key; on success `at` holds the end of that frame, where record frames
    // begin.
    if (!content.startsWith(QByteArray::fromRawData(kMagic, kMagicSize)) ||
        frameAt(content, kMagicSize, *box.m_cipher, at) != QByteArray(kKeyCheck))
        throw storeError(StoreError::Code::Corrupt, QStringLiteral("not a box, or sealed with another key"));
    while (at < content.size()) {
        qsizetype next = at;
        std::optional<QByteArray> frame = frameAt(content, at, *box.m_cipher, next);
        // Everything after the first bad frame counts as a damaged tail, including any authentic
        // frames beyond it.
        if (!frame)
            break;
        loaded.frames.push_back(std::move(*frame));
        at = next;
    }
    // Example: 1000 bytes read, frames valid up to 940: 60 bytes are dropped, m_size is 940, and
    // the tail is marked for readyForAppend() to truncate.
    loaded.droppedBytes = content.size() - at;
    box.m_size = at;
    box.m_refusedTail = loaded.droppedBytes > 0;
    // The run that replaced the file may have ended before its name was on the disk.
    box.m_nameUnsynced = true;
    if (const platform::FileOutcome failure = box.readyForAppend())
        throw storeError(*failure);
    return loaded;
}

void BoxFile::create() {
    rewrite({});
    if (const platform::FileOutcome failure = readyForAppend())
        throw storeError(*failure);
}

void BoxFile::rewrite(const std::vector<QByteArray>& frames) {
    // The whole new content is built in memory, every frame sealed again with a fresh nonce.
    QByteArray content = QByteArray::fromRawData(kMagic, kMagicSize) + framed(QByteArray(kKeyCheck));
    for (const QByteArray& frame : frames)
        content += framed(frame);
    // The old file stays whole until the new one replaces it, so a failed rewrite loses
    // nothing.
    m_file.reset();
    if (const platform::FileOutcome failure =
            m_files->replace(platform::nativePath(m_path), bytesOf(content)))
        throw storeError(*failure);
    // Reached only after the replacement succeeded: the new file has no tail, but its name must
    // still be synced before the next append.
    m_size = content.size();
    m_refusedTail = false;
    m_nameUnsynced = true;
}

platform::FileOutcome BoxFile::readyForAppend() {
    // Each step runs only while its flag marks it pending, and a failure returns before the later
    // steps, leaving their flags set for the next call.
    if (m_nameUnsynced) {
        if (platform::FileOutcome failure = m_files->syncName(platform::nativePath(m_path)))
            return failure;
        m_nameUnsynced = false;
    }
    if (!m_file) {
        platform::FileSystem::Opening opening = m_files->openForAppend(platform::nativePath(m_path));
        if (!opening.file)
            return opening.failure;
        m_file = std::move(opening.file);
    }
    return cutRefusedTail();
}

platform::FileOutcome BoxFile::cutRefusedTail() {
    if (!m_refusedTail)
        return std::nullopt;
    // The flag is cleared only when the truncate succeeds.
    platform::FileOutcome failure = m_file->truncate(static_cast<std::uint64_t>(m_size));
    m_refusedTail = failure.has_value();
    return failure;
}

void BoxFile::append(const std::vector<QByteArray>& plaintexts) {
    if (const platform::FileOutcome failure = readyForAppend())
        throw storeError(*failure);
    QByteArray frames;
    for (const QByteArray& plaintext : plaintexts)
        frames += framed(plaintext);
    if (const platform::FileOutcome failure = m_file->append(bytesOf(frames))) {
        // A torn frame would end every later loading there: take back whatever got written
        // now, or before the next append when the file refuses even that.
        m_refusedTail = true;
        // Its outcome is ignored: when the cut fails the flag stays set and the next append
        // retries it before writing.
        cutRefusedTail();
        throw storeError(*failure);
    }
    // Grown only after a successful append, so m_size always marks the end of the last complete
    // frame, the point cutRefusedTail() truncates to.
    m_size += frames.size();
}

QString BoxFile::setAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    // When the name is taken, -2, -3 and so on are added until a free one is found, e.g.
    // <path>.unreadable-<stamp>-2.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    QFile file(path);
    if (!file.rename(aside))
        throw ioError(path, file);
    return aside;
}

} // namespace store
