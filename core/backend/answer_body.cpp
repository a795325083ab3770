/*
 * Gathers a response body while holding at most cap plus one byte. Bodies with a gzip, x-gzip or
 * deflate encoding are unpacked as they arrive.
 */
#include "core/backend/answer_body.h"

#include <algorithm>

namespace api {
namespace {

bool isPacked(const QByteArray& contentEncoding) {
    const QByteArray coding = contentEncoding.trimmed().toLower();
    return coding == "gzip" || coding == "x-gzip" || coding == "deflate";
}

} // namespace

AnswerBody::AnswerBody(const QByteArray& contentEncoding, qint64 cap) : m_cap(cap) {
    if (isPacked(contentEncoding))
        m_inflater.emplace();
}

// Raw bytes are always counted, even past the cap. With a cap of 10 and 4 bytes held, 20 new bytes
// add only 7.
void AnswerBody::take(const QByteArray& arrived) {
    m_arrived += arrived.size();
    if (pastCap())
        return;
    if (m_inflater)
        m_unpacked = m_inflater->unpack(arrived, m_bytes, m_cap + 1);
    else
        m_bytes +=
            arrived.left(static_cast<int>(std::min<qint64>(arrived.size(), m_cap + 1 - m_bytes.size())));
}

// Only a packed body that received bytes but whose stream did not end counts as damaged.
bool AnswerBody::damaged() const {
    return m_inflater && m_arrived > 0 && m_unpacked != Inflater::Outcome::Ended;
}

} // namespace api
