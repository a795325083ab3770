#pragma once

#include <QByteArray>

#include <memory>

namespace api {

// Unpacks a compressed HTTP body piece by piece, as it arrives: gzip, of one member or of several
// one after another, or deflate in its zlib wrapping or bare (as some servers send it), told apart
// by the stream's first two bytes. It unpacks no further than it is asked to: what the packed
// bytes stand for is counted as it comes out, never taken from the stream's word, so a few
// kilobytes that would unpack into gigabytes cost no more than the limit.
class Inflater final {
public:
    enum class Outcome {
        Unpacking, // every byte given was taken and the stream goes on
        Full,      // `out` reached the limit; what was given may not all be taken
        Ended,     // the stream came to its end: for gzip, the end of a member, which another may
                   // follow; for deflate, whatever follows is not read
        Damaged,   // not such a stream, or a broken one (bytes after a gzip member that begin none);
                   // nothing more is taken
    };

    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Unpacks `packed`, the stream's next bytes, onto the end of `out` while `out` holds fewer
    // than `limit` bytes, counting every member of a gzip stream. Once a deflate stream has ended,
    // or any stream is damaged, takes nothing more and says so.
    Outcome unpack(const QByteArray& packed, QByteArray& out, qint64 limit);

private:
    struct Stream;

    Outcome unpackSome(const char* packed, int size, QByteArray& out, qint64 limit);

    std::unique_ptr<Stream> m_stream;
    QByteArray m_head; // the first two bytes, which say how the stream is wrapped
    bool m_gzip = false;
    Outcome m_last = Outcome::Unpacking;
};

} // namespace api
