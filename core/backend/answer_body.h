#pragma once

#include "core/backend/inflater.h"

#include <QByteArray>

#include <optional>

namespace api {

// The body of an HTTP answer, taken as its bytes arrive and held up to the answer cap. A body the
// peer packed (Content-Encoding gzip or deflate, whether it was asked to or not) is unpacked as it
// comes and measured unpacked: one that would unpack past the cap is stopped there, having held
// the cap and no more. A body in any other coding is held as it came.
class AnswerBody final {
public:
    AnswerBody(const QByteArray& contentEncoding, qint64 cap);

    // Takes the answer's next bytes as they came over the connection. Takes nothing more once
    // the body is past the cap or its packing is damaged.
    void take(const QByteArray& arrived);

    bool pastCap() const { return m_bytes.size() > m_cap; }
    // Whether a packed body is damaged or, at the end of the answer, stopped short of its
    // stream's end. An empty body is never damaged, whatever its coding says.
    bool damaged() const;
    // How many bytes came over the connection, to compare with the length the answer declared.
    qint64 arrived() const { return m_arrived; }
    // The body as it reads: unpacked, at most one byte past the cap.
    QByteArray& bytes() { return m_bytes; }

private:
    const qint64 m_cap;
    std::optional<Inflater> m_inflater; // none when the body is not packed
    Inflater::Outcome m_unpacked = Inflater::Outcome::Unpacking;
    QByteArray m_bytes;
    qint64 m_arrived = 0;
};

} // namespace api
