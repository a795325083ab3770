/*
 * Parses the software update reply into the standard fields. Without envio it returns before
 * reading anything.
 */
#include "satlib/messages/retorno_atualizar_software_sat.h"

namespace Movanelib::Transactions::Messages {

void RetornoAtualizarSoftwareSAT::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
