/*
 * Tests how EnvioConfigurarInterfaceDeRede stores network configuration text. setDadosConfiguracao
 * parses the text as XML, rewrites the address elements under a config root through
 * normalizeAddress and stores the document serialised again. serialize() then writes that stored
 * text as the last field of a command 8 line. Text that does not parse as XML leaves the stored
 * field empty, and the line is still built with that empty field.
 */
#include "satlib/messages/envio_configurar_interface_de_rede.h"
#include "satlib/messages/network_address.h"

#include <gtest/gtest.h>

namespace {

using namespace Movanelib::Transactions::Messages;

TEST(EnvioConfigurarInterfaceDeRedeTest, RewritesAddressesAndSerialisesTheDocumentAgain) {
    EnvioConfigurarInterfaceDeRede request;
    request.numeroSessao = 3;
    request.codigoDeAtivacao = "senha";
    request.setDadosConfiguracao("<?xml version=\"1.0\" encoding=\"UTF-8\"?><!-- rede -->"
                                 "<config><tipoInter>ETHE</tipoInter><tipoLan>IPFIX</tipoLan>"
                                 "<lanIP>192.168.001.010</lanIP><lanMask>255.255.255.000</lanMask>"
                                 "<lanGW>010.000.000.001</lanGW><lanDNS1>8.8.8.8</lanDNS1>"
                                 "<lanDNS2>dns.exemplo|br</lanDNS2></config>");
    EXPECT_EQ(request.dadosConfiguracao(), "<?xml version=\"1.0\"?>\n"
                                           "<config>\n"
                                           "\t<tipoInter>ETHE</tipoInter>\n"
                                           "\t<tipoLan>IPFIX</tipoLan>\n"
                                           "\t<lanIP>192.168.1.10</lanIP>\n"
                                           "\t<lanMask>255.255.255.0</lanMask>\n"
                                           "\t<lanGW>10.0.0.1</lanGW>\n"
                                           "\t<lanDNS1>8.8.8.8</lanDNS1>\n"
                                           "\t<lanDNS2>dns.exemplo|br</lanDNS2>\n"
                                           "</config>\n");
    // The stored document already ends in a newline and the request line adds its own, so the line
    // ends in two newlines. The bar inside lanDNS2 is written unescaped.
    EXPECT_EQ(request.serialize(), "8|000003|senha|" + request.dadosConfiguracao() + "\n");
}

// The third text is an unclosed config element, which is rejected just like plain text.
TEST(EnvioConfigurarInterfaceDeRedeTest, TextThatIsNotXmlLeavesTheFieldEmpty) {
    for (const char* text : {"", "not xml", "<config><lanIP>1.2.3.4</lanIP>"}) {
        EnvioConfigurarInterfaceDeRede request;
        request.setDadosConfiguracao(text);
        EXPECT_EQ(request.dadosConfiguracao(), "") << text;
        // The defaults give session "000000" and an empty code before the empty configuration
        // field.
        EXPECT_EQ(request.serialize(), "8|000000||\n");
    }
}

TEST(EnvioConfigurarInterfaceDeRedeTest, DocumentWithoutConfigIsSentWithoutAddedElements) {
    EnvioConfigurarInterfaceDeRede request;
    request.setDadosConfiguracao("<rede><lanIP>010.0.0.1</lanIP></rede>");
    EXPECT_EQ(request.dadosConfiguracao(),
              "<?xml version=\"1.0\"?>\n<rede>\n\t<lanIP>010.0.0.1</lanIP>\n</rede>\n");
}

// An address changes only when it reads as exactly four numbers of at most three digits. Leading
// spaces in a part and a minus sign are accepted (" 1. 2.03.-4" gives "1.2.3.-4"). Five parts,
// three parts, "1234" or anything trailing the last number leave the text untouched.
TEST(EnvioConfigurarInterfaceDeRedeTest, AddressesReadAsFourNumbersOrStayUnchanged) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"192.168.001.010", "192.168.1.10"},
        {"10.0.0.1", "10.0.0.1"},
        {" 1. 2.03.-4", "1.2.3.-4"},
        {"", ""},
        {"dns.exemplo.br", "dns.exemplo.br"},
        {"1.2.3.4.5", "1.2.3.4.5"},
        {"1.2.3", "1.2.3"},
        {"1234.1.1.1", "1234.1.1.1"},
        {"1.2.3.4 ", "1.2.3.4 "},
        {"1.2.3.4x", "1.2.3.4x"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(normalizeAddress(c.text), c.expected) << c.text;
}

} // namespace
