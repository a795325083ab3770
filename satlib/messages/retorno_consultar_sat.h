#pragma once

#include "satlib/messages/envio_consultar_sat.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the device probe; read by polling, never waiting inside the port read.
class RetornoConsultarSAT final : public ReplyTo<EnvioConsultarSAT> {
public:
    void parse(const std::string& text) override;
    bool blockingRead() const override { return false; }
};

} // namespace Movanelib::Transactions::Messages
