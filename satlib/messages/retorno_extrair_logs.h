/*
 * Declares the log reply, which adds the log text to the standard fields.
 */
#pragma once

#include "satlib/messages/envio_extrair_logs.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the log request.
class RetornoExtrairLogs final : public ReplyTo<EnvioExtrairLogs> {
public:
    void parse(const std::string& text) override;

    // This is the sixth field of the reply, kept as raw text.
    std::string arquivoLog;
};

} // namespace Movanelib::Transactions::Messages
