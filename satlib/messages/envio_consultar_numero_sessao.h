#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that asks for the stored reply of an earlier session.
class EnvioConsultarNumeroSessao final : public SendMessageBase {
public:
    static constexpr int kCode = 7;

    std::string codigoDeAtivacao;
    std::int32_t cNumeroDeSessao = 0;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao, cNumeroDeSessao}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
