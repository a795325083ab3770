#pragma once

#include "satlib/messages/send_message_base.h"

#include <string>
#include <vector>

namespace Movanelib::Transactions::Messages {

// Request that hands the device its network configuration document (root `config`). The
// document only enters through setDadosConfiguracao, which rewrites its addresses first.
class EnvioConfigurarInterfaceDeRede final : public SendMessageBase {
public:
    static constexpr int kCode = 8;

    std::string codigoDeAtivacao;

    // Parses the caller's document, rewrites lanIP, lanMask, lanGW, lanDNS1 and lanDNS2 of
    // `config` with normalizeAddress and stores the document serialised again (declaration,
    // one node per line, tab indentation). A text that does not parse leaves the field as it
    // was (empty). Never throws.
    void setDadosConfiguracao(const std::string& text) noexcept;
    const std::string& dadosConfiguracao() const { return m_dadosConfiguracao; }

    std::vector<RequestField> fields() const { return {codigoDeAtivacao, m_dadosConfiguracao}; }
    std::string serialize() const override { return buildRequestLine(kCode, numeroSessao, fields()); }

private:
    std::string m_dadosConfiguracao;
};

} // namespace Movanelib::Transactions::Messages
