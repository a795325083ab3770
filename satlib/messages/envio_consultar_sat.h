#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that asks whether the device answers; carries the session number alone.
class EnvioConsultarSAT final : public SendMessageBase {
public:
    static constexpr int kCode = 4;

    std::vector<RequestField> fields() const { return {}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
