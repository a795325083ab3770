/*
 * Parses the sale reply with storeSaleLayout, filling CCCC and the CF-e fields up to the twelfth.
 */
#include "satlib/messages/retorno_enviar_dados_venda.h"

namespace Movanelib::Transactions::Messages {

void RetornoEnviarDadosVenda::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeSaleLayout(*this, f); });
}

} // namespace Movanelib::Transactions::Messages
