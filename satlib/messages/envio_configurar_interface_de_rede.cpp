/*
 * Prepares the network configuration document before it is stored: pugixml parses it,
 * normalizeAddress rewrites each of the five address elements under `config`, and
 * xml_string_writer collects the saved document.
 */
#include "satlib/messages/envio_configurar_interface_de_rede.h"

#include "satlib/messages/network_address.h"
#include "satlib/messages/xml_string_writer.h"

#include <pugixml.hpp>

#include <exception>

namespace Movanelib::Transactions::Messages {

namespace {

constexpr const char* kAddressElements[] = {"lanIP", "lanMask", "lanGW", "lanDNS1", "lanDNS2"};

} // namespace

void EnvioConfigurarInterfaceDeRede::setDadosConfiguracao(const std::string& text) noexcept {
    try {
        pugi::xml_document document;
        // A failed parse returns before the field is touched, so the field keeps its earlier
        // value.
        if (!document.load_string(text.c_str(), pugi::parse_default))
            return;
        for (const char* name : kAddressElements) {
            pugi::xml_node element = document.child("config").child(name);
            // Missing elements are skipped; when `config` itself is absent, pugixml's child calls
            // give empty nodes and nothing is rewritten.
            if (element)
                element.text().set(normalizeAddress(element.text().get()).c_str());
        }
        xml_string_writer writer;
        document.save(writer, "\t", pugi::format_default, pugi::encoding_auto);
        // The field is replaced only once the whole document has been written out.
        m_dadosConfiguracao = std::move(writer.result);
    } catch (const std::exception&) {
        // Out of memory while converting: the request goes out with the field as it stood.
    }
}

} // namespace Movanelib::Transactions::Messages
