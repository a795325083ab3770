#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that cancels the last sale ("CFe" plus its access key, and the repaired cancellation XML).
class EnvioCancelarUltimaVenda final : public SendMessageBase {
public:
    static constexpr int kCode = 3;

    std::string codigoDeAtivacao;
    std::string chave;
    std::string dadosCancelamento;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao, chave, dadosCancelamento}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
