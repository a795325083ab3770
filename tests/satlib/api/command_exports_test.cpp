/*
 * Tests the SAT command exports against a FakeDevice reached through a FakeConnector. The fixture
 * connects a SatSession over the fake; tests script device->answer, then read device->requests for
 * the lines sent, and discoveries, opened and log for connection attempts and traffic order. Cases
 * cover each command's request line, repairs and local checks of the XML, which replies come back,
 * reconnection, concurrency and shutdown.
 */
#include "satlib/api/command_exports.h"
#include "satlib/api/fake_sat_device.h"
#include "satlib/verify/sale_xml_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace {

namespace Api = Movanelib::Api;
using satlibtest::FakeConnector;
using satlibtest::FakeDevice;

class CommandExportsTest : public ::testing::Test {
protected:
    CommandExportsTest() : session(std::make_unique<FakeConnector>(device)) {
        EXPECT_TRUE(session.connect());
    }

    // Declared before session so it exists when the constructor hands it to the connector;
    // swapping the two would pass an empty pointer.
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    Api::SatSession session;
};

const std::string kAcceptedSale = "000042|06000|0000|Emitido com sucesso + conteúdo notas.|0000|Autorizado|"
                                  "PENGZT4=|20261214133000|CFe35261208238299000129599000001230000011234567|"
                                  "10.00|12345678909|c2ln";

TEST_F(CommandExportsTest, SaleGoesOutAsOneLineAndTheReplyLineComesBack) {
    // The device echoes the request without its newline, then replies with the session unpadded.
    // The export must skip the echo and give the reply with the session as six digits, 42 becoming
    // 000042.
    device->answer = [](const std::string& request) {
        return request.substr(0, request.size() - 1) + "\r\n" + "42" + kAcceptedSale.substr(6) + "\r\n";
    };
    const std::string sale = satlibtest::saleXml(satlibtest::saleItem(1), "<dest> </dest>");

    EXPECT_EQ(Api::enviarDadosVenda(session, 42, "12345678", sale.c_str()), kAcceptedSale);

    ASSERT_EQ(device->requests.size(), 1u);
    // Whitespace alone in <dest> is dropped before sending. The request is command 2, the padded
    // session, the code and the XML, ended by a newline.
    const std::string repairedSale = satlibtest::saleXml(satlibtest::saleItem(1), "<dest></dest>");
    EXPECT_EQ(device->requests[0], "2|000042|12345678|" + repairedSale + "\n");
}

TEST_F(CommandExportsTest, BarsAndBrokenUtf8InTheSaleAreRepairedBeforeSending) {
    std::string sale = satlibtest::saleXml();
    // A bar and a lone 0xC3 lead byte: the bar goes out as &#x7c; and the broken byte as U+FFFD
    // (EF BF BD).
    sale.replace(sale.find("SHAMPOO"), 7, "SHAM|POO\xC3");
    EXPECT_EQ(Api::enviarDadosVenda(session, 1, "c", sale.c_str()), "000001|06000|0000|ok");
    ASSERT_EQ(device->requests.size(), 1u);
    EXPECT_NE(device->requests[0].find("SHAM&#x7c;POO\xEF\xBF\xBD"), std::string::npos);

    // testeFimAFim sends its XML as given, bar included.
    EXPECT_EQ(Api::testeFimAFim(session, 2, "c", "<a>|</a>"), "000002|06000|0000|ok");
    EXPECT_EQ(device->requests[1], "5|000002|c|<a>|</a>\n");
}

TEST_F(CommandExportsTest, SaleFailingTheCheckIsAnsweredLocally) {
    const struct {
        std::int32_t session;
        std::string xml;
        std::string answer;
    } cases[] = {
        {42, satlibtest::saleXml(""), "000042|06010|1999|Erro no XML: Falha ao verificar tag: total||"},
        {7, "<CFe>", "000007|06010|1999|Erro no XML: ||"},
        {1234567, "<CFe>", "1234567|06010|1999|Erro no XML: ||"},
        {-5, "<CFe>", "0000-5|06010|1999|Erro no XML: ||"},
        // The reason quotes the document: a bar in it must not add a field.
        {3, satlibtest::saleXml(satlibtest::saleItem(1), "<dest>a|b</dest>"),
         "000003|06010|1999|Erro no XML: Nó de grupo não deve ter texto: \"dest\" : \"a&#x7c;b\"||"},
    };
    // Session numbers are padded to six digits with zeros, kept whole when longer, and padded
    // ahead of the sign when negative, e.g. -5 as 0000-5. A failed check gives code 06010, 1999
    // and the reason, and nothing is sent.
    for (const auto& c : cases)
        EXPECT_EQ(Api::enviarDadosVenda(session, c.session, "c", c.xml.c_str()), c.answer) << c.xml;
    EXPECT_TRUE(device->requests.empty());
}

TEST_F(CommandExportsTest, NullTextsAndNonPositiveSessionQueriesAnswerEmptyWithoutTraffic) {
    EXPECT_EQ(Api::enviarDadosVenda(session, 1, nullptr, "<CFe/>"), "");
    EXPECT_EQ(Api::enviarDadosVenda(session, 1, "c", nullptr), "");
    EXPECT_EQ(Api::trocarCodigoDeAtivacao(session, 1, "c", 1, nullptr, "n"), "");
    EXPECT_EQ(Api::trocarCodigoDeAtivacao(session, 1, "c", 1, "n", nullptr), "");
    EXPECT_EQ(Api::comunicarCertificadoICPBRASIL(session, 1, "c", nullptr), "");
    EXPECT_EQ(Api::cancelarUltimaVenda(session, 1, "c", nullptr, "<CFeCanc/>"), "");
    // Session queries need a positive session number: 0 and -5 send nothing.
    EXPECT_EQ(Api::consultarNumeroSessao(session, 1, "c", 0), "");
    EXPECT_EQ(Api::consultarNumeroSessao(session, 1, "c", -5), "");
    EXPECT_TRUE(device->requests.empty());
}

TEST_F(CommandExportsTest, DeviceErrorsComeBackButUnansweredRepliesDoNot) {
    const struct {
        const char* reply;
        const char* answer;
    } cases[] = {
        {"000009|06001|1999|Código de ativação inválido||",
         "000009|06001|1999|Código de ativação inválido||"},
        {"000009|00000|1999|zero code", ""},
        {"000009|06001|1999|", ""},
        {"000010|06000|0000|other session", ""},
        {"garbage", ""},
    };
    // Only the first reply comes back. A zero code, a reply with nothing after its third bar,
    // another session's number and text with no bars all answer empty.
    for (const auto& c : cases) {
        // c is captured by reference, which holds because the answer is used only inside this
        // iteration.
        device->answer = [&](const std::string&) { return std::string(c.reply) + "\n"; };
        EXPECT_EQ(Api::cancelarUltimaVenda(session, 9, "c", "CFe1", "<CFeCanc/>"), c.answer) << c.reply;
    }
}

TEST_F(CommandExportsTest, SessionQueriesAnswerWithAnotherSessionsStoredLine) {
    device->answer = [](const std::string&) { return "3|06000|0000|venda antiga|0000||b64\n"; };
    // This query accepts a reply for session 3 to a call made as session 5, and pads it to 000003.
    EXPECT_EQ(Api::consultarNumeroSessao(session, 5, "c", 3), "000003|06000|0000|venda antiga|0000||b64");
    EXPECT_EQ(Api::consultarUltimaSessaoFiscal(session, 5, "c"), "000003|06000|0000|venda antiga|0000||b64");
    // The last-fiscal-session query sends command 15 with only the caller's session and code.
    EXPECT_EQ(device->requests.back(), "15|000005|c\n");

    device->answer = [](const std::string&) { return "5|11000|Consulta|0000|\n"; };
    EXPECT_EQ(Api::consultarUltimaSessaoFiscal(session, 5, "c"), "000005|11000|Consulta|0000|");
}

TEST_F(CommandExportsTest, EveryCommandSendsItsLineAndAnswersTheReply) {
    const struct {
        std::function<std::string()> call;
        const char* request;
    } cases[] = {
        {[&] { return Api::ativarSAT(session, 1, 2, "c", "08238299000129", 35); },
         "0|000001|2|c|08238299000129|35\n"},
        {[&] { return Api::comunicarCertificadoICPBRASIL(session, 1, "c", "CERT"); }, "1|000001|c|CERT\n"},
        {[&] { return Api::cancelarUltimaVenda(session, 1, "c", "CFe35", "<CFeCanc>|</CFeCanc>"); },
         "3|000001|c|CFe35|<CFeCanc>&#x7c;</CFeCanc>\n"},
        {[&] { return Api::consultarSAT(session, 1); }, "4|000001\n"},
        {[&] { return Api::testeFimAFim(session, 1, "c", "<CFe/>"); }, "5|000001|c|<CFe/>\n"},
        {[&] { return Api::consultarStatusOperacional(session, 1, "c"); }, "6|000001|c\n"},
        {[&] { return Api::consultarNumeroSessao(session, 1, "c", 9); }, "7|000001|c|9\n"},
        {[&] {
             // The network XML is rewritten before sending: a declaration is added, elements are
             // indented with tabs, 010 is read as 10, and the document's own final newline comes
             // ahead of the request's.
             return Api::configurarInterfaceDeRede(session, 1, "c",
                                                   "<config><lanIP>010.0.0.1</lanIP></config>");
         },
         "8|000001|c|<?xml version=\"1.0\"?>\n<config>\n\t<lanIP>10.0.0.1</lanIP>\n</config>\n\n"},
        {[&] { return Api::associarAssinatura(session, 1, "c", "1234", "SIG"); }, "9|000001|c|1234|SIG\n"},
        {[&] { return Api::atualizarSoftwareSAT(session, 1, "c"); }, "10|000001|c\n"},
        {[&] { return Api::extrairLogs(session, 1, "c"); }, "11|000001|c\n"},
        {[&] { return Api::bloquearSAT(session, 1, "c"); }, "12|000001|c\n"},
        {[&] { return Api::desbloquearSAT(session, 1, "c"); }, "13|000001|c\n"},
        {[&] { return Api::trocarCodigoDeAtivacao(session, 1, "c", 1, "n", "n"); }, "14|000001|c|1|n|n\n"},
        {[&] { return Api::consultarUltimaSessaoFiscal(session, 1, "c"); }, "15|000001|c\n"},
    };
    for (const auto& c : cases) {
        // Every command gets the same reply and must return it. Its request line is checked, and
        // the count after the loop shows one line per call.
        EXPECT_EQ(c.call(), "000001|06000|0000|ok") << c.request;
        EXPECT_EQ(device->requests.back(), c.request);
    }
    EXPECT_EQ(device->requests.size(), std::size(cases));
}

TEST_F(CommandExportsTest, LostDeviceAnswersEmptyAndReconnectsOnTheNextCall) {
    // With the device gone, calls answer empty and send nothing.
    device->present = false;
    EXPECT_EQ(Api::consultarSAT(session, 1), "");
    EXPECT_EQ(Api::enviarDadosVenda(session, 1, "c", "<CFe>"), ""); // no channel: not even checked
    EXPECT_EQ(device->discoveries, 3);
    EXPECT_TRUE(device->requests.empty());

    device->present = true;
    EXPECT_EQ(Api::consultarSAT(session, 2), ""); // reconnects, sends nothing
    EXPECT_TRUE(device->requests.empty());
    // The call after the reconnecting one is answered, and the device has been opened twice.
    EXPECT_EQ(Api::consultarSAT(session, 3), "000003|06000|0000|ok");
    EXPECT_EQ(device->opened.size(), 2u);
}

TEST_F(CommandExportsTest, ConfiguredPortReplacesDiscoveryForGood) {
    // A null or empty port leaves discovery on.
    EXPECT_EQ(Api::configurarPortaSerial(session, nullptr), 0);
    EXPECT_EQ(Api::configurarPortaSerial(session, ""), 0);
    EXPECT_EQ(Api::consultarSAT(session, 1), "000001|06000|0000|ok");

    const int discoveries = device->discoveries;
    EXPECT_EQ(Api::configurarPortaSerial(session, "COM12"), 1);
    EXPECT_EQ(Api::consultarSAT(session, 2), ""); // COM12 does not open: reconnect on it
    EXPECT_EQ(Api::consultarSAT(session, 3), "");
    // Once a port is named, discovery is never run again.
    EXPECT_EQ(device->discoveries, discoveries);

    EXPECT_EQ(Api::configurarPortaSerial(session, "/dev/ttyACM7"), 1);
    // Naming another port replaces the first, and calls are answered again.
    EXPECT_EQ(Api::consultarSAT(session, 4), "000004|06000|0000|ok");
}

TEST_F(CommandExportsTest, ConcurrentCallersEachGetTheirOwnReply) {
    // Eight callers each wait 5 ms for a reply. The device log alternating send and receive over
    // 16 entries shows each exchange finished before the next started, and each answer carries its
    // own session, 100 to 107.
    device->answerDelay = std::chrono::milliseconds(5);
    std::vector<std::string> answers(8);
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i)
        threads.emplace_back([&, i] { answers[i] = Api::consultarStatusOperacional(session, 100 + i, "c"); });
    for (std::thread& thread : threads)
        thread.join();
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(answers[i], "000" + std::to_string(100 + i) + "|06000|0000|ok");
    ASSERT_EQ(device->log.size(), 16u);
    for (std::size_t i = 0; i < device->log.size(); ++i)
        EXPECT_EQ(device->log[i], i % 2 == 0 ? "send" : "receive") << i;
}

} // namespace

TEST_F(CommandExportsTest, ShutDownEndsAWaitingCommandAndLaterOnesAnswerEmptyWithoutReconnecting) {
    device->answerDelay = std::chrono::seconds(30);
    std::string reply = "not yet";
    std::thread command([&] { reply = Api::consultarStatusOperacional(session, 1, "c"); });
    // Waits until the command is blocked on its reply, so shutDown ends a wait already in
    // progress.
    EXPECT_TRUE(device->waitForReceive(std::chrono::seconds(20)));
    const auto started = std::chrono::steady_clock::now();
    session.shutDown();
    command.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
    EXPECT_EQ(reply, "");

    // After shutdown a call answers empty with no new request and no new open.
    EXPECT_EQ(Api::consultarSAT(session, 2), "");
    EXPECT_EQ(device->requests.size(), 1u);
    EXPECT_EQ(device->opened.size(), 1u);
}
