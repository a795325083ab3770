#pragma once

#include "satlib/messages/envio_enviar_dados_venda.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to a sale; the twelve fields of an accepted CF-e.
class RetornoEnviarDadosVenda final : public ReplyTo<EnvioEnviarDadosVenda> {
public:
    void parse(const std::string& text) override;

    std::int32_t CCCC = 0;
    std::string arquivoCFeBase64;
    std::string timeStamp;
    std::string chaveConsulta;
    std::string valorTotalCFe;
    std::string CPFCNPJValue;
    std::string assinaturaQRCODE;
};

} // namespace Movanelib::Transactions::Messages
