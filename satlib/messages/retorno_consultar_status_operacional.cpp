/*
 * Parses the operating status reply and rebuilds its trailing status fields into one text.
 */
#include "satlib/messages/retorno_consultar_status_operacional.h"

namespace Movanelib::Transactions::Messages {

void RetornoConsultarStatusOperacional::parse(const std::string& text) {
    if (!envio)
        return;
    parseReply(text, echoOf(*envio), [this](const Fields& f) {
        if (!storeStandardFields(f))
            return;
        // The pieces that cutText split are joined again with '|'. For example, f[5] "A" and f[6]
        // "B" give "A|B".
        for (std::size_t i = 5; i < f.size(); ++i) {
            if (i > 5)
                statusOperacional += '|';
            statusOperacional += f[i];
        }
    });
}

} // namespace Movanelib::Transactions::Messages
