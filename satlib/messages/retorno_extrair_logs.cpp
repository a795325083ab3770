/*
 * Parses the log reply in the standard layout and then keeps the sixth field as the log.
 */
#include "satlib/messages/retorno_extrair_logs.h"

namespace Movanelib::Transactions::Messages {

void RetornoExtrairLogs::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) {
        // arquivoLog is read only after the standard fields were stored.
        if (storeStandardFields(f))
            storeIfPresent(f, 5, arquivoLog);
    });
}

} // namespace Movanelib::Transactions::Messages
