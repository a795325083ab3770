/*
 * Request with code 1: serialize hands kCode, numeroSessao, the activation code and the
 * certificate, in that order, to buildRequestLine.
 */
#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that hands the device its ICP-Brasil certificate.
class EnvioComunicarCertificadoICPBRASIL final : public SendMessageBase {
public:
    static constexpr int kCode = 1;

    std::string codigoDeAtivacao;
    std::string certificado;

    // Changing this order changes what buildRequestLine receives first.
    std::vector<RequestField> fields() const { return {codigoDeAtivacao, certificado}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }
};

} // namespace Movanelib::Transactions::Messages
