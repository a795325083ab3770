#include "core/backend/inflater.h"

#include <zlib.h>

#include <algorithm>
#include <new>

namespace api {
namespace {

// What one call of zlib writes at most: the body grows by no more than this past what it held.
constexpr qint64 kStep = 64 * 1024;
constexpr int kHeadBytes = 2;
// zlib's window bits: look for a gzip or zlib header, or read bare deflate.
constexpr int kWrapped = MAX_WBITS + 32;
constexpr int kBare = -MAX_WBITS;
// A gzip header and nothing else: what may follow a gzip member.
constexpr int kGzipOnly = MAX_WBITS + 16;

bool isGzip(const QByteArray& head) {
    return static_cast<unsigned char>(head[0]) == 0x1f && static_cast<unsigned char>(head[1]) == 0x8b;
}

bool isWrapped(const QByteArray& head) {
    const auto first = static_cast<unsigned char>(head[0]);
    const auto second = static_cast<unsigned char>(head[1]);
    const bool zlib = (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
    return isGzip(head) || zlib;
}

} // namespace

struct Inflater::Stream {
    explicit Stream(int windowBits) : ready(inflateInit2(&z, windowBits) == Z_OK) {}
    ~Stream() {
        if (ready)
            inflateEnd(&z);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;

    z_stream z{};
    bool ready;
};

Inflater::Inflater() = default;
Inflater::~Inflater() = default;

Inflater::Outcome Inflater::unpack(const QByteArray& packed, QByteArray& out, qint64 limit) {
    // Nothing more, or nothing more to take: a gzip stream at the end of a member stays there.
    if (packed.isEmpty() || m_last == Outcome::Damaged || (m_last == Outcome::Ended && !m_gzip))
        return m_last;
    const char* rest = packed.constData();
    int restSize = packed.size();
    if (!m_stream) {
        const int taken = std::min(restSize, kHeadBytes - m_head.size());
        m_head.append(rest, taken);
        rest += taken;
        restSize -= taken;
        if (m_head.size() < kHeadBytes)
            return m_last;
        m_stream = std::make_unique<Stream>(isWrapped(m_head) ? kWrapped : kBare);
        if (!m_stream->ready)
            throw std::bad_alloc();
        m_gzip = isGzip(m_head);
        m_last = unpackSome(m_head.constData(), m_head.size(), out, limit);
        if (m_last != Outcome::Unpacking)
            return m_last;
    }
    m_last = unpackSome(rest, restSize, out, limit);
    return m_last;
}

Inflater::Outcome Inflater::unpackSome(const char* packed, int size, QByteArray& out, qint64 limit) {
    z_stream& z = m_stream->z;
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
    z.avail_in = static_cast<uInt>(size);
    // zlib may hold back output it owes (a long repeat) after taking the last input byte: a call
    // that fills all the room it was given is followed by another.
    bool filled = false;
    while (z.avail_in > 0 || filled) {
        const qint64 held = out.size();
        if (held >= limit)
            return Outcome::Full;
        const auto room = static_cast<int>(std::min(kStep, limit - held));
        out.resize(static_cast<int>(held) + room);
        z.next_out = reinterpret_cast<Bytef*>(out.data() + held);
        z.avail_out = static_cast<uInt>(room);
        const int result = inflate(&z, Z_NO_FLUSH);
        out.resize(out.size() - static_cast<int>(z.avail_out));
        if (result == Z_STREAM_END && !m_gzip)
            return Outcome::Ended;
        if (result == Z_STREAM_END) {
            // The member is whole, and all of it is out. The bytes after it, now or later, must
            // begin the next one.
            if (inflateReset2(&z, kGzipOnly) != Z_OK)
                return Outcome::Damaged;
            if (z.avail_in == 0)
                return Outcome::Ended;
            filled = false;
            continue;
        }
        if (result == Z_MEM_ERROR)
            throw std::bad_alloc();
        if (result != Z_OK && result != Z_BUF_ERROR)
            return Outcome::Damaged;
        filled = z.avail_out == 0;
    }
    return Outcome::Unpacking;
}

} // namespace api
