#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that runs the end-to-end test with a test sale XML, sent as given.
class EnvioTesteFimAFim final : public SendMessageBase {
public:
    static constexpr int kCode = 5;

    std::string codigoDeAtivacao;
    std::string dadosVenda;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao, dadosVenda}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
