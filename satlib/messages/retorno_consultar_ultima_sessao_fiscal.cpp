/*
 * Parses the last fiscal session reply and accepts any line that has a readable session.
 */
#include "satlib/messages/retorno_consultar_ultima_sessao_fiscal.h"

namespace Movanelib::Transactions::Messages {

// The line is compared with the request's own session, so a stored line that carries another
// session lands whole in mensagem.
void RetornoConsultarUltimaSessaoFiscal::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio),
               [this](const Fields& f) { storeSessionQueryFields(f, envio->numeroSessao); });
}

bool RetornoConsultarUltimaSessaoFiscal::answers(std::string_view line) const {
    // The session must be numeric, fit in 32 bits and be followed by '|'.
    return envio && replySession(line).has_value();
}

} // namespace Movanelib::Transactions::Messages
