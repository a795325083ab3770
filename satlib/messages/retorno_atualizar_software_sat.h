/*
 * Declares the software update reply, which carries only the standard fields of its base.
 */
#pragma once

#include "satlib/messages/envio_atualizar_software_sat.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the software update.
class RetornoAtualizarSoftwareSAT final : public ReplyTo<EnvioAtualizarSoftwareSAT> {
public:
    // Stores nothing until the transaction has set envio.
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
