/*
 * Declares the end-to-end test reply with four text fields after the standard ones.
 */
#pragma once

#include "satlib/messages/envio_teste_fim_a_fim.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the end-to-end test.
class RetornoTesteFimAFim final : public ReplyTo<EnvioTesteFimAFim> {
public:
    void parse(const std::string& text) override;

    // This comes from field index 5. The three members below come from indexes 6, 7 and 8 in that
    // order.
    std::string arquivoCFeBase64;
    std::string timeStamp;
    std::string numDocFiscal;
    std::string chaveConsulta;
};

} // namespace Movanelib::Transactions::Messages
