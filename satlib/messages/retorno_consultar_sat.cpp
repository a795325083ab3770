/*
 * Parses the device probe reply into the standard fields. Without envio it stores nothing.
 */
#include "satlib/messages/retorno_consultar_sat.h"

namespace Movanelib::Transactions::Messages {

void RetornoConsultarSAT::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
