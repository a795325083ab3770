/*
 * Declares the signature association reply. It adds no member to the standard fields of its base.
 */
#pragma once

#include "satlib/messages/envio_associar_assinatura.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the signature association.
class RetornoAssociarAssinatura final : public ReplyTo<EnvioAssociarAssinatura> {
public:
    // Stores nothing until the transaction has set envio.
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
