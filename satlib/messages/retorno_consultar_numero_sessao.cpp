#include "satlib/messages/retorno_consultar_numero_sessao.h"

namespace Movanelib::Transactions::Messages {

void RetornoConsultarNumeroSessao::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio),
               [this](const Fields& f) { storeSessionQueryFields(f, envio->numeroSessao); });
}

} // namespace Movanelib::Transactions::Messages
