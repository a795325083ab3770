/*
 * Runs transactions against a FakeDevice through a FakeChannel: each Fixture opens the channel
 * once, and the device's answer callback supplies the reply text. run() sends the request, reads
 * the reply and returns false at the first step that fails. The tests check which replies count as
 * success for a sale and for the two session queries, and that a failed run leaves the channel
 * usable for the next transaction.
 */
#include "satlib/api/fake_sat_device.h"
#include "satlib/transactions/consultar_numero_sessao.h"
#include "satlib/transactions/consultar_ultima_sessao_fiscal.h"
#include "satlib/transactions/enviar_dados_venda.h"

#include <gtest/gtest.h>

namespace {

using namespace Movanelib::Transactions;
using satlibtest::FakeChannel;
using satlibtest::FakeDevice;

// The device is declared before the channel, so it already exists when the channel is built from
// it. The channel is open before any test step.
struct Fixture {
    std::shared_ptr<FakeDevice> device = std::make_shared<FakeDevice>();
    FakeChannel channel{device, device->port};
    Fixture() { channel.open(); }
};

// A sale passes only with its own session, a nonzero code and a non-empty message; "00000" or
// session 43 fails. Every case sends exactly one request, so a failed check does not resend.
TEST(TransactionTest, StrictCheckNeedsThisSessionACodeAndAMessage) {
    const struct {
        const char* reply;
        bool passes;
    } cases[] = {
        {"000042|06000|0000|Emitido", true},  {"000042|06001|1999|Erro de validação", true},
        {"000042|00000|0000|Emitido", false}, {"000042|06000|0000|", false},
        {"000043|06000|0000|Emitido", false},
    };
    for (const auto& c : cases) {
        Fixture f;
        // The callback captures c by reference, which holds because it is used only within this
        // iteration.
        f.device->answer = [&](const std::string&) { return std::string(c.reply) + "\n"; };
        EnviarDadosVenda transaction(&f.channel);
        transaction.envio.numeroSessao = 42;
        EXPECT_EQ(transaction.run(), c.passes) << c.reply;
        EXPECT_EQ(f.device->requests.size(), 1u);
    }
}

// Both session queries accept session 3's reply or their own session 5, but only with a nonzero
// code and a non-empty message.
TEST(TransactionTest, SessionQueriesAcceptAnotherSessionWithAMessage) {
    const struct {
        const char* reply;
        bool passes;
    } cases[] = {
        {"000003|00000|0000|venda antiga", true},
        {"000005|06000|resposta", true},
        {"000005|00000|resposta", false},
        {"000005|06000|", false},
    };
    for (const auto& c : cases) {
        Fixture f;
        f.device->answer = [&](const std::string&) { return std::string(c.reply) + "\n"; };
        ConsultarNumeroSessao query(&f.channel);
        query.envio.numeroSessao = 5;
        query.envio.cNumeroDeSessao = 3;
        EXPECT_EQ(query.run(), c.passes) << c.reply;
        ConsultarUltimaSessaoFiscal last(&f.channel);
        last.envio.numeroSessao = 5;
        EXPECT_EQ(last.run(), c.passes) << c.reply;
    }
}

TEST(TransactionTest, StopsAtTheFirstFailingStepAndLeavesTheChannelUsable) {
    // A transaction without a channel fails instead of throwing.
    EnviarDadosVenda withoutChannel(nullptr);
    EXPECT_FALSE(withoutChannel.run());

    Fixture f;
    // With the device absent, only the send step runs. The reply stays empty, and retorno still
    // points at the transaction's own request.
    f.device->present = false;
    {
        EnviarDadosVenda transaction(&f.channel);
        EXPECT_FALSE(transaction.run());
        EXPECT_EQ(f.device->log, std::vector<std::string>{"send"});
        EXPECT_EQ(transaction.retorno.replyLine, "");
        EXPECT_EQ(transaction.retorno.envio, &transaction.envio);
    }
    // The same open channel serves the next transaction once the device is back.
    f.device->present = true;
    EnviarDadosVenda next(&f.channel);
    EXPECT_TRUE(next.run());
    EXPECT_TRUE(f.channel.isOpen());
}

} // namespace
