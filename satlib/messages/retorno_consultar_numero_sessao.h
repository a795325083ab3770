#pragma once

#include "satlib/messages/envio_consultar_numero_sessao.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to a session query; another session's stored reply line lands in mensagem.
class RetornoConsultarNumeroSessao final : public ReplyTo<EnvioConsultarNumeroSessao> {
public:
    void parse(const std::string& text) override;
    // The device answers with the stored line of the session asked about, which carries that
    // session, or with a line of its own session when it has none.
    bool answers(std::string_view line) const override;
};

} // namespace Movanelib::Transactions::Messages
