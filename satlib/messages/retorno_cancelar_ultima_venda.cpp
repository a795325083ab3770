/*
 * Parses the cancellation reply with storeSaleLayout, filling CCCC and the CF-e fields up to the
 * twelfth.
 */
#include "satlib/messages/retorno_cancelar_ultima_venda.h"

namespace Movanelib::Transactions::Messages {

void RetornoCancelarUltimaVenda::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeSaleLayout(*this, f); });
}

} // namespace Movanelib::Transactions::Messages
