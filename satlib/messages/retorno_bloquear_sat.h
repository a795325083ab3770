#pragma once

#include "satlib/messages/envio_bloquear_sat.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to blocking the device.
class RetornoBloquearSAT final : public ReplyTo<EnvioBloquearSAT> {
public:
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
