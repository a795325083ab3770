#include "core/store/box_file.h"

#include "core/store/store_error.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSaveFile>

namespace store {
namespace {

constexpr char kMagic[] = "QVRLBOX1";
constexpr qsizetype kMagicSize = sizeof kMagic - 1;
constexpr char kKeyCheck[] = "quorvel box key check";
// No session value comes near this; a larger length is damage, not a frame.
constexpr quint32 kMaxFrame = 64 * 1024 * 1024;

StoreError ioError(const QString& path, const QFileDevice& file) {
    return storeError(StoreError::Code::Io, path + QStringLiteral(": ") + file.errorString());
}

quint32 readLength(const char* at) {
    const auto* b = reinterpret_cast<const unsigned char*>(at);
    return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<quint32>(b[3]) << 24);
}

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
    if (length > kMaxFrame || content.size() - at - 4 < static_cast<qsizetype>(length))
        return std::nullopt;
    next = at + 4 + length;
    return cipher.open(content.constData() + at + 4, length);
}

} // namespace

BoxFile::BoxFile(QString path, std::shared_ptr<const FrameCipher> cipher)
    : m_path(std::move(path)), m_cipher(std::move(cipher)), m_file(m_path) {}

QByteArray BoxFile::framed(const QByteArray& plaintext) const {
    const QByteArray sealed = m_cipher->seal(plaintext);
    return lengthBytes(sealed.size()) + sealed;
}

BoxFile::Loaded BoxFile::open(const QString& path, std::shared_ptr<const FrameCipher> cipher) {
    Loaded loaded;
    loaded.file.reset(new BoxFile(path, std::move(cipher)));
    BoxFile& box = *loaded.file;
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
    if (!content.startsWith(QByteArray::fromRawData(kMagic, kMagicSize)) ||
        frameAt(content, kMagicSize, *box.m_cipher, at) != QByteArray(kKeyCheck))
        throw storeError(StoreError::Code::Corrupt, QStringLiteral("not a box, or sealed with another key"));
    while (at < content.size()) {
        qsizetype next = at;
        std::optional<QByteArray> frame = frameAt(content, at, *box.m_cipher, next);
        if (!frame)
            break;
        loaded.frames.push_back(std::move(*frame));
        at = next;
    }
    loaded.droppedBytes = content.size() - at;
    box.m_size = at;
    box.reopenForAppend();
    if (loaded.droppedBytes > 0 && !box.m_file.resize(at))
        throw ioError(path, box.m_file);
    return loaded;
}

void BoxFile::create() {
    rewrite({});
}

void BoxFile::rewrite(const std::vector<QByteArray>& frames) {
    QByteArray content = QByteArray::fromRawData(kMagic, kMagicSize) + framed(QByteArray(kKeyCheck));
    for (const QByteArray& frame : frames)
        content += framed(frame);
    // Written beside the file and renamed over it: until then the old file stays whole and
    // open for appending, so a failed rewrite loses nothing.
    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly) ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        out.write(content) != content.size() || !out.commit())
        throw ioError(m_path, out);
    m_size = content.size();
    reopenForAppend();
}

void BoxFile::reopenForAppend() {
    m_file.close();
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        throw ioError(m_path, m_file);
}

void BoxFile::append(const QByteArray& plaintext) {
    const QByteArray frame = framed(plaintext);
    if (m_file.write(frame) == frame.size()) {
        m_size += frame.size();
        return;
    }
    const StoreError error = ioError(m_path, m_file);
    // A torn frame would end every later loading there: take back whatever got written.
    m_file.resize(m_size);
    throw error;
}

QString BoxFile::setAside(const QString& path) {
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString aside = path + QStringLiteral(".unreadable-") + stamp;
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = path + QStringLiteral(".unreadable-") + stamp + QLatin1Char('-') + QString::number(n);
    QFile file(path);
    if (!file.rename(aside))
        throw ioError(path, file);
    return aside;
}

} // namespace store
