/*
 * Declares the certificate hand-over reply, which carries only the standard fields of its base.
 */
#pragma once

#include "satlib/messages/envio_comunicar_certificado_icpbrasil.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the certificate hand-over.
class RetornoComunicarCertificadoICPBRASIL final : public ReplyTo<EnvioComunicarCertificadoICPBRASIL> {
public:
    // Stores nothing until the transaction has set envio.
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
