#pragma once

#include "satlib/messages/envio_trocar_codigo_de_ativacao.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to the activation code change.
class RetornoTrocarCodigoDeAtivacao final : public ReplyTo<EnvioTrocarCodigoDeAtivacao> {
public:
    void parse(const std::string& text) override;
};

} // namespace Movanelib::Transactions::Messages
