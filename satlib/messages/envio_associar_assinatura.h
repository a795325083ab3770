/*
 * Request with code 9: serialize hands kCode, numeroSessao and the three string fields, in the
 * order fields lists them, to buildRequestLine.
 */
#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that associates the software house's signature.
class EnvioAssociarAssinatura final : public SendMessageBase {
public:
    static constexpr int kCode = 9;

    std::string codigoDeAtivacao;
    std::string CNPJvalue;
    std::string assinaturaCNPJs;

    // The order of this list is the order in which buildRequestLine receives the values.
    std::vector<RequestField> fields() const { return {codigoDeAtivacao, CNPJvalue, assinaturaCNPJs}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
