/*
 * Parses the signature association reply into the standard fields. While no envio is set, the text
 * is ignored.
 */
#include "satlib/messages/retorno_associar_assinatura.h"

namespace Movanelib::Transactions::Messages {

void RetornoAssociarAssinatura::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
