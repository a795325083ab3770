/*
 * Parses the end-to-end test reply in the standard layout plus four trailing text fields.
 */
#include "satlib/messages/retorno_teste_fim_a_fim.h"

namespace Movanelib::Transactions::Messages {

void RetornoTesteFimAFim::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) {
        // When the standard fields fail, the four extra members keep their earlier values.
        if (!storeStandardFields(f))
            return;
        storeIfPresent(f, 5, arquivoCFeBase64);
        storeIfPresent(f, 6, timeStamp);
        storeIfPresent(f, 7, numDocFiscal);
        storeIfPresent(f, 8, chaveConsulta);
    });
}

} // namespace Movanelib::Transactions::Messages
