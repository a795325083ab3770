/*
 * Declares the cancellation reply. Its extra members receive the sale layout from the third field
 * onward.
 */
#pragma once

#include "satlib/messages/envio_cancelar_ultima_venda.h"
#include "satlib/messages/receive_message_base.h"

#include <string>

namespace Movanelib::Transactions::Messages {

// Reply to a cancellation; the cancellation CF-e in arquivoCFeBase64.
class RetornoCancelarUltimaVenda final : public ReplyTo<EnvioCancelarUltimaVenda> {
public:
    void parse(const std::string& text) override;

    // This is the third field of the reply. storeSaleLayout reaches these members by name, so
    // renaming one breaks its instantiation.
    std::int32_t CCCC = 0;
    // The fields from index 6 on are kept as raw text; none of them is converted.
    std::string arquivoCFeBase64;
    std::string timeStamp;
    std::string chaveConsulta;
    std::string valorTotalCFe;
    std::string CPFCNPJValue;
    std::string assinaturaQRCODE;
};

} // namespace Movanelib::Transactions::Messages
