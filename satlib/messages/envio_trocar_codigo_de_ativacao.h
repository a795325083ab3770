#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that changes the activation code (option, new code and its repetition).
class EnvioTrocarCodigoDeAtivacao final : public SendMessageBase {
public:
    static constexpr int kCode = 14;

    std::string codigoDeAtivacao;
    std::int32_t opcao = 1;
    std::string novoCodigo;
    std::string confNovoCodigo;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao, opcao, novoCodigo, confNovoCodigo}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
