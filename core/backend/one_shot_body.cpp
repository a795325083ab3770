/*
 * Serves a fixed byte array as a read-only, unbuffered device whose read position only moves
 * forward.
 */
#include "core/backend/one_shot_body.h"

#include <cstring>

namespace api {

OneShotBody::OneShotBody(QByteArray bytes, QObject* parent) : QIODevice(parent), m_bytes(std::move(bytes)) {
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

qint64 OneShotBody::bytesAvailable() const {
    return m_bytes.size() - m_read + QIODevice::bytesAvailable();
}

qint64 OneShotBody::readData(char* data, qint64 maxSize) {
    // Clamped to the bytes left, so a read at the end returns 0.
    const qint64 count = qMin(maxSize, m_bytes.size() - m_read);
    std::memcpy(data, m_bytes.constData() + m_read, static_cast<std::size_t>(count));
    m_read += count;
    return count;
}

qint64 OneShotBody::writeData(const char*, qint64) {
    // -1 refuses every write.
    return -1;
}

} // namespace api
