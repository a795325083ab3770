#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that asks for the reply of the last fiscal session.
class EnvioConsultarUltimaSessaoFiscal final : public SendMessageBase {
public:
    static constexpr int kCode = 15;

    std::string codigoDeAtivacao;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
