#pragma once

#include <QByteArray>

namespace testsupport {

// The most a test's process may come to hold, above what it held, while the client takes an
// answer up to `cap` and refuses it: the body itself, the answer's bytes on both ends of the
// connection, and Qt's and the allocator's own. A packed answer unpacked whole before it is
// measured takes a hundred mebibytes and more.
qint64 memoryToRefuseAt(qint64 cap);

// How an HTTP body is packed: gzip, or deflate in zlib's wrapping or bare, as some servers send it.
enum class Packing { Gzip, Deflate, BareDeflate };

// `plain`, packed.
QByteArray packed(Packing packing, const QByteArray& plain);

// A body that unpacks to `mebibytes` MiB of zeros, about a thousand times smaller, made in
// milliseconds whatever its size: one mebibyte of zeros is packed once, as a piece that refers to
// nothing before it, and that piece is repeated; the checksum of the whole is combined from the
// piece's.
QByteArray packedZeros(Packing packing, int mebibytes);

// A status of 200 carrying `body` as packed by `packing`, with its length declared or in chunks.
enum class Framing { Length, Chunked };
QByteArray packedAnswer(Packing packing, const QByteArray& body, Framing framing);

} // namespace testsupport
