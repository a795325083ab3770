/*
 * Parses the blocking reply into the standard fields, and does nothing while envio is unset.
 */
#include "satlib/messages/retorno_bloquear_sat.h"

namespace Movanelib::Transactions::Messages {

void RetornoBloquearSAT::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
