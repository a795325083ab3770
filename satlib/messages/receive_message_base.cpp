/*
 * Turns the text of one device read into the members of a reply. parseReply picks the reply line,
 * cuts it at '|', stores the normalised line in replyLine and then runs the store callback that
 * each reply class passes in. The three store functions fill numeroSessao, EEEEE, mensagem and the
 * rest by field position. Every conversion runs inside parseReply's catch-all, so a number that
 * fails stops storing where it stands and leaves the members already written.
 */
#include "satlib/messages/receive_message_base.h"

#include "satlib/messages/number_text.h"

namespace Movanelib::Transactions::Messages {

namespace {

// The member is left unchanged when the field is absent or holds something other than digits. A
// digit run beyond 2147483647 still throws from numericFieldValue, and parseReply catches it.
void storeIfNumeric(const std::vector<std::string>& f, std::size_t index, std::int32_t& member) {
    if (f.size() > index && isNumericField(f[index]))
        member = numericFieldValue(f[index]);
}

} // namespace

void ReceiveMessageBase::parseReply(const std::string& text, const RequestEcho& request,
                                    const std::function<void(const Fields&)>& store) {
    try {
        // Nothing comes back when the read held only the bare echo or an unrecognised shape, and
        // then no member changes.
        const std::optional<std::string> line = selectReplyLine(text, request);
        if (!line)
            return;
        // replyLine must be set before store runs, because storeSessionQueryFields copies it into
        // mensagem.
        const Fields fields = cutText(*line, '|');
        // An empty line keeps the previous replyLine; cutText gives it no fields. A line without
        // '|', or one whose first field does not start with a number, makes normalizeReplyLine
        // throw, so store never runs for it.
        if (!line->empty())
            replyLine = normalizeReplyLine(*line);
        store(fields);
    } catch (...) {
        // An unusable answer: the transaction's check judges what was stored.
    }
}

// Example: "000123|06000|Ok|0|" stores numeroSessao 123, EEEEE 6000, mensagem "Ok" and cod 0. The
// trailing '|' adds no piece, so mensagemSEFAZ keeps its value.
bool ReceiveMessageBase::storeStandardFields(const Fields& f) {
    if (f.size() < 3 || !isNumericField(f[0]) || !isNumericField(f[1]))
        return false;
    numeroSessao = numericFieldValue(f[0]);
    EEEEE = numericFieldValue(f[1]);
    mensagem = f[2];
    storeIfNumeric(f, 3, cod);
    storeIfPresent(f, 4, mensagemSEFAZ);
    return true;
}

// When the session differs from the request's, the whole normalised line goes to mensagem and
// EEEEE stays as it was. For example, a request for 7 and a reply "000009|..." leave mensagem
// holding "000009|...".
void ReceiveMessageBase::storeSessionQueryFields(const Fields& f, std::int32_t requestSession) {
    if (f.size() < 3 || !isNumericField(f[0]))
        return;
    numeroSessao = numericFieldValue(f[0]);
    if (numeroSessao != requestSession) {
        mensagem = replyLine;
        return;
    }
    // The second field is checked only after the session matches, so a line from a foreign session
    // never needs a numeric second field.
    if (!isNumericField(f[1]))
        return;
    EEEEE = numericFieldValue(f[1]);
    mensagem = f[2];
    storeIfNumeric(f, 3, cod);
    storeIfPresent(f, 4, mensagemSEFAZ);
}

// CCCC is passed by reference because it lives in the derived sale reply, not in this base.
bool ReceiveMessageBase::storeSaleFields(const Fields& f, std::int32_t& CCCC) {
    if (f.size() < 4 || !isNumericField(f[0]) || !isNumericField(f[1]) || !isNumericField(f[2]))
        return false;
    numeroSessao = numericFieldValue(f[0]);
    EEEEE = numericFieldValue(f[1]);
    CCCC = numericFieldValue(f[2]);
    mensagem = f[3];
    storeIfNumeric(f, 4, cod);
    return true;
}

void ReceiveMessageBase::storeIfPresent(const Fields& f, std::size_t index, std::string& member) {
    if (f.size() > index)
        member = f[index];
}

} // namespace Movanelib::Transactions::Messages
