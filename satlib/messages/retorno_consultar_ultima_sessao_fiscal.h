#pragma once

#include "satlib/messages/envio_consultar_ultima_sessao_fiscal.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the last fiscal session query; another session's stored reply line lands in mensagem.
class RetornoConsultarUltimaSessaoFiscal final : public ReplyTo<EnvioConsultarUltimaSessaoFiscal> {
public:
    void parse(const std::string& text) override;
    // The last fiscal session's number is not known beforehand: any reply line answers.
    bool answers(std::string_view line) const override;
};

} // namespace Movanelib::Transactions::Messages
