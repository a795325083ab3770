#pragma once

#include "satlib/messages/envio_ativar_sat.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the activation; CSR holds the certificate request of sub-commands 2 and 3.
class RetornoAtivarSAT final : public ReplyTo<EnvioAtivarSAT> {
public:
    void parse(const std::string& text) override;

    std::string CSR;
};

} // namespace Movanelib::Transactions::Messages
