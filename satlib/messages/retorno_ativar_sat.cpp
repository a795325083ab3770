/*
 * Parses the activation reply in the standard layout. For sub-commands 2 and 3 it keeps the sixth
 * field as CSR.
 */
#include "satlib/messages/retorno_ativar_sat.h"

namespace Movanelib::Transactions::Messages {

void RetornoAtivarSAT::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) {
        // CSR is taken only when the line has exactly six fields and the standard fields were
        // stored.
        if (storeStandardFields(f) && (envio->subComando == 2 || envio->subComando == 3) && f.size() == 6)
            CSR = f[5];
    });
}

} // namespace Movanelib::Transactions::Messages
