/*
 * Parses the activation code change reply into the standard fields. Without envio it stores
 * nothing.
 */
#include "satlib/messages/retorno_trocar_codigo_de_ativacao.h"

namespace Movanelib::Transactions::Messages {

void RetornoTrocarCodigoDeAtivacao::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
