#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that activates the device (sub-command, activation code, taxpayer CNPJ, state code).
class EnvioAtivarSAT final : public SendMessageBase {
public:
    static constexpr int kCode = 0;

    std::int32_t subComando = 1;
    std::string codigoDeAtivacao;
    std::string CNPJ;
    std::int32_t cUF = 35;

    std::vector<RequestField> fields() const { return {subComando, codigoDeAtivacao, CNPJ, cUF}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
