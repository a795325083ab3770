/*
 * Parses the certificate hand-over reply into the standard fields, ignoring the text while envio
 * is unset.
 */
#include "satlib/messages/retorno_comunicar_certificado_icpbrasil.h"

namespace Movanelib::Transactions::Messages {

void RetornoComunicarCertificadoICPBRASIL::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) { storeStandardFields(f); });
}

} // namespace Movanelib::Transactions::Messages
