/*
 * Declares the network configuration reply, which carries only the standard fields of its base.
 */
#pragma once

#include "satlib/messages/envio_configurar_interface_de_rede.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the network configuration.
class RetornoConfigurarInterfaceDeRede final : public ReplyTo<EnvioConfigurarInterfaceDeRede> {
public:
    // Stores nothing until the transaction has set envio.
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
