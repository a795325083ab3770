/*
 * Declares the unblocking reply, which carries only the standard fields of its base.
 */
#pragma once

#include "satlib/messages/envio_desbloquear_sat.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to unblocking the device.
class RetornoDesbloquearSAT final : public ReplyTo<EnvioDesbloquearSAT> {
public:
    // Stores nothing until the transaction has set envio.
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
