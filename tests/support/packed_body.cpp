/*
 * Builds compressed HTTP bodies and answers for tests of the client's unpacking. A raw deflate
 * stream is either wrapped as gzip (header, stream, then CRC-32 and length little-endian), wrapped
 * as zlib data (header, stream, then Adler-32 big-endian), or left bare. packedZeros() repeats one
 * precompressed piece and combines checksums instead of compressing the whole. packedAnswer()
 * frames a body by length or in chunks.
 */
#include "support/packed_body.h"

#include <zlib.h>

#include <stdexcept>

namespace testsupport {
namespace {

constexpr int kMebibyte = 1024 * 1024;

QByteArray deflated(const QByteArray& plain, int flush) {
    z_stream z{};
    // Negative window bits ask zlib for a raw deflate stream with no header or checksum, so
    // wrapped() can add either wrapping.
    if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2 failed");
    // deflateBound is the most the whole input can come to, so a single deflate() call takes all
    // of it; the check below throws if it did not.
    QByteArray out(static_cast<int>(deflateBound(&z, static_cast<uLong>(plain.size()))) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.constData()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&z, flush);
    if (z.avail_in != 0 || (result != Z_OK && result != Z_STREAM_END))
        throw std::runtime_error("deflate left bytes unpacked");
    out.resize(static_cast<int>(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray littleEndian(uLong value) {
    QByteArray bytes;
    // Only the low 32 bits are written: 0x12345678 gives the bytes 78 56 34 12, and bigEndian
    // gives 12 34 56 78.
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
    return bytes;
}

QByteArray bigEndian(uLong value) {
    QByteArray bytes;
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += static_cast<char>((value >> shift) & 0xff);
    return bytes;
}

// A bare deflate stream of `size` plain bytes whose checksums are `crc` and `adler`, wrapped.
QByteArray wrapped(Packing packing, const QByteArray& stream, qint64 size, uLong crc, uLong adler) {
    switch (packing) {
    case Packing::Gzip:
        return QByteArray::fromHex("1f8b0800000000000203") + stream + littleEndian(crc) +
               littleEndian(static_cast<uLong>(size & 0xffffffff));
    case Packing::Deflate:
        return QByteArray::fromHex("78da") + stream + bigEndian(adler);
    case Packing::BareDeflate:
        return stream;
    }
    return {};
}

// The Content-Encoding that names `packing`.
QByteArray codingOf(Packing packing) {
    // Deflate and BareDeflate are both named "deflate".
    return packing == Packing::Gzip ? "gzip" : "deflate";
}

} // namespace

qint64 memoryToRefuseAt(qint64 cap) {
#if defined(__SANITIZE_ADDRESS__)
    // AddressSanitizer sets aside every block a growing body leaves behind, where a plain build's
    // allocator moves the body without a copy.
    constexpr qint64 kBodies = 4;
#else
    constexpr qint64 kBodies = 1;
#endif
    // Example: a cap of 64 MiB allows 96 MiB in a plain build and 288 MiB under AddressSanitizer.
    return kBodies * cap + 32 * 1024 * 1024;
}

QByteArray packed(Packing packing, const QByteArray& plain) {
    const auto* bytes = reinterpret_cast<const Bytef*>(plain.constData());
    const auto size = static_cast<uInt>(plain.size());
    return wrapped(packing, deflated(plain, Z_FINISH), plain.size(), crc32(0, bytes, size),
                   adler32(1, bytes, size));
}

QByteArray packedZeros(Packing packing, int mebibytes) {
    const QByteArray zeros(kMebibyte, '\0');
    const auto* bytes = reinterpret_cast<const Bytef*>(zeros.constData());
    // A full flush ends the piece on a byte and lets nothing after it refer back into it.
    const QByteArray piece = deflated(zeros, Z_FULL_FLUSH);
    const uLong pieceCrc = crc32(0, bytes, kMebibyte);
    const uLong pieceAdler = adler32(1, bytes, kMebibyte);
    QByteArray stream;
    stream.reserve(piece.size() * mebibytes + 2);
    // 0 and 1 are the CRC-32 and Adler-32 of no bytes. Each round folds in one more mebibyte, so
    // for 3 MiB the checksums are those of 3,145,728 zeros.
    uLong crc = 0;
    uLong adler = 1;
    for (int repeat = 0; repeat < mebibytes; ++repeat) {
        stream += piece;
        crc = crc32_combine(crc, pieceCrc, kMebibyte);
        adler = adler32_combine(adler, pieceAdler, kMebibyte);
    }
    stream += QByteArray::fromHex("0300"); // the last block, empty
    return wrapped(packing, stream, qint64(mebibytes) * kMebibyte, crc, adler);
}

QByteArray packedAnswer(Packing packing, const QByteArray& body, Framing framing) {
    QByteArray answer =
        "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " + codingOf(packing) +
        "\r\n";
    if (framing == Framing::Length)
        return answer + "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
    answer += "Transfer-Encoding: chunked\r\n\r\n";
    constexpr int kChunk = 64 * 1024;
    // Example: a 150,000-byte body goes as chunks of 65,536, 65,536 and 18,928 bytes, headed
    // 10000, 10000 and 49f0. An empty body sends only the closing zero chunk.
    for (int at = 0; at < body.size(); at += kChunk) {
        const QByteArray chunk = body.mid(at, kChunk);
        answer += QByteArray::number(chunk.size(), 16) + "\r\n" + chunk + "\r\n";
    }
    return answer + "0\r\n\r\n";
}

} // namespace testsupport
