#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that asks the device to update its software.
class EnvioAtualizarSoftwareSAT final : public SendMessageBase {
public:
    static constexpr int kCode = 10;

    std::string codigoDeAtivacao;

    std::vector<RequestField> fields() const { return {codigoDeAtivacao}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
