/*
 * Parses the network configuration reply into the standard fields, ignoring the text while envio
 * is unset.
 */
#include "satlib/messages/retorno_configurar_interface_de_rede.h"

namespace Movanelib::Transactions::Messages {

void RetornoConfigurarInterfaceDeRede::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
