// Answers that arrive when nobody waits for them, and bytes that answer nothing, over the
// three links: loopback TCP, a serial pseudo-terminal and the fake USB printer class device.
// A query must only ever be given the answer to itself.
#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "printer/support/printer_session.h"
#include "support/temp_folder.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

using namespace std::chrono_literals;

enum class Link { Tcp, Serial, Usb };

constexpr int kSemResposta = -81;
// The status budget and a second more: the answer comes once its reader has surely given up.
constexpr auto kAtraso = 1500ms + 1000ms;
// DLE EOT 1 after GS a 0, as every status query goes out.
constexpr std::size_t kBytesConsulta = 6;

class ImpressoraRespostaTest : public ::testing::TestWithParam<Link> {
protected:
    void SetUp() override {
        switch (GetParam()) {
        case Link::Tcp:
            ASSERT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", printer.listenTcp()), 0);
            break;
        case Link::Serial:
            ASSERT_EQ(impressora.AbreConexaoImpressora(2, "Z3", printer.openPty().c_str(), 115200), 0);
            break;
        case Link::Usb:
            ::setenv("ORN_USB_SYSFS_ROOT", (root.path() / "sys").c_str(), 1);
            ::setenv("ORN_USB_DEV_DIR", (root.path() / "dev" / "usb").c_str(), 1);
            printer.publishUsb(root.path(), 0x3A21, 0x0100);
            ASSERT_EQ(impressora.AbreConexaoImpressora(1, "Z3", "", 0), 0);
            break;
        }
        printer.clearReceived();
    }
    void TearDown() override {
        ::unsetenv("ORN_USB_SYSFS_ROOT");
        ::unsetenv("ORN_USB_DEV_DIR");
    }

    printertest::PrinterLogFolder log;
    testsupport::TempFolder root;
    fakeprinter::FakePrinter printer{"Z3"};
    orn::Impressora impressora;
};

TEST_P(ImpressoraRespostaTest, ALateAnswerIsNeverTakenForALaterQuery) {
    // Drawer pin high, given too late; cover closed; paper end.
    printer.setStatus(1, "\x16", kAtraso);
    printer.setStatus(2, "\x12");
    printer.setStatus(4, "\x72");
    EXPECT_EQ(impressora.StatusImpressora(1), kSemResposta);
    ASSERT_TRUE(printer.waitForBytes(kBytesConsulta));
    ASSERT_TRUE(printer.waitForAnswersSent());

    EXPECT_EQ(impressora.StatusImpressora(2), 4) << "cover closed";
    EXPECT_EQ(impressora.StatusImpressora(3), 7) << "paper end";
    printer.setStatus(1, "\x16");
    EXPECT_EQ(impressora.StatusImpressora(5), 4 + 8) << "paper end, cover closed, pin high";
}

TEST_P(ImpressoraRespostaTest, EveryQueryDropsAnAnswerLeftUnreadBeforeIt) {
    printer.addRule({"PING", "PONG", {}});
    printer.setStatus(2, "\x12");
    // Commands sent through direct I/O without reading their answers leave them on the link.
    const auto semLer = [&](const char* comando) {
        const std::size_t tamanhoComando = std::strlen(comando);
        const std::size_t recebidos = printer.received().size() + tamanhoComando;
        int nenhuma = 0;
        EXPECT_EQ(impressora.DirectIO(reinterpret_cast<const unsigned char*>(comando),
                                      static_cast<int>(tamanhoComando), nullptr, &nenhuma),
                  orn::Impressora::kFalhaGeral);
        ASSERT_TRUE(printer.waitForBytes(recebidos));
        ASSERT_TRUE(printer.waitForAnswersSent());
    };

    semLer("PING");
    EXPECT_EQ(impressora.StatusImpressora(2), 4) << "cover closed";

    semLer("\x1D\x49\x42");
    char* id = impressora.IdImpressora(4);
    EXPECT_STREQ(id, "_Z3");
    delete[] id;

    semLer("\x1D\x49\x43");
    unsigned char resposta[8] = {};
    int tamanho = sizeof resposta;
    EXPECT_EQ(impressora.DirectIO(reinterpret_cast<const unsigned char*>("PING"), 4, resposta, &tamanho), 0);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(resposta), static_cast<std::size_t>(tamanho)), "PONG");
}

TEST_P(ImpressoraRespostaTest, BytesThatAnswerNoStatusQueryAreNoAnswer) {
    // Each breaks the bits every real-time status byte carries: 1 and 4 set, 0 and 7 clear.
    for (const std::string& lixo : {std::string(1, '\0'), std::string("\xFF"), std::string("\x13"),
                                    std::string("\x02"), std::string("\x92"), std::string("garbage text")}) {
        const std::string hex = printertest::toHex(lixo);
        printer.setStatus(2, lixo);
        EXPECT_EQ(impressora.StatusImpressora(2), kSemResposta) << hex;
        printer.setStatus(2, "\x16");
        printer.setStatus(4, lixo);
        EXPECT_EQ(impressora.StatusImpressora(5), kSemResposta) << hex << " for the paper query";
        // What came beyond the byte read is not left for the next query.
        printer.setStatus(4, "\x12");
        EXPECT_EQ(impressora.StatusImpressora(5), 2) << hex << ": cover open, paper present";
    }
    EXPECT_EQ(log.messages("FUNCAO").back(), "StatusImpressora. RETORNO:2");
}

INSTANTIATE_TEST_SUITE_P(Links, ImpressoraRespostaTest, ::testing::Values(Link::Tcp, Link::Serial, Link::Usb),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             switch (info.param) {
                             case Link::Tcp:
                                 return "Tcp";
                             case Link::Serial:
                                 return "Serial";
                             default:
                                 return "Usb";
                             }
                         });

} // namespace
