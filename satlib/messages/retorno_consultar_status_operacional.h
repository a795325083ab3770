#pragma once

#include "satlib/messages/envio_consultar_status_operacional.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the operating status; statusOperacional keeps every field from the sixth on, '|' between them.
class RetornoConsultarStatusOperacional final : public ReplyTo<EnvioConsultarStatusOperacional> {
public:
    void parse(const std::string& text) override;

    std::string statusOperacional;
};

} // namespace Movanelib::Transactions::Messages
