/*
 * Parses the session query reply and decides which lines count as its answer.
 */
#include "satlib/messages/retorno_consultar_numero_sessao.h"

namespace Movanelib::Transactions::Messages {

// The line is compared with the request's own session. A line that carries the queried session
// lands whole in mensagem, while a line of the request's own session is cut into fields.
void RetornoConsultarNumeroSessao::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio),
               [this](const Fields& f) { storeSessionQueryFields(f, envio->numeroSessao); });
}

bool RetornoConsultarNumeroSessao::answers(std::string_view line) const {
    if (!envio)
        return false;
    const std::optional<std::int32_t> session = replySession(line);
    // A line with no readable session gives nullopt, which equals neither number.
    return session == envio->numeroSessao || session == envio->cNumeroDeSessao;
}

} // namespace Movanelib::Transactions::Messages
