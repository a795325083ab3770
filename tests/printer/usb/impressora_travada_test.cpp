// A printer that stops reading (out of paper, cover open) over both links that can stall:
// loopback TCP and the fake USB printer class device. Calls must fail with the library's
// write failure within their budgets instead of holding the caller or reporting success.
#include "printer/core/impressora.h"
#include "printer/support/printer_log_folder.h"
#include "support/temp_folder.h"
#include "tools/fakeprinter/fake_printer.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

enum class Link { Tcp, Usb };

constexpr int kNadaEscrito = -44;
// The budget of a write without progress and of a status or identification call, plus room
// for a loaded machine.
constexpr qint64 kOrcamentoMs = 1500;
constexpr qint64 kFolgaMs = 2000;

std::string saleXml() {
    std::ifstream file(RECEIPTS_FIXTURES "/cfe_venda.xml");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class ImpressoraTravadaTest : public ::testing::TestWithParam<Link> {
protected:
    void SetUp() override {
        if (GetParam() == Link::Tcp) {
            const int port = printer.listenTcp();
            ASSERT_EQ(impressora.AbreConexaoImpressora(3, "Z3", "127.0.0.1", port), 0);
        } else {
            ::setenv("ORN_USB_SYSFS_ROOT", (root.path() / "sys").c_str(), 1);
            ::setenv("ORN_USB_DEV_DIR", (root.path() / "dev" / "usb").c_str(), 1);
            printer.publishUsb(root.path(), 0x3A21, 0x0100);
            ASSERT_EQ(impressora.AbreConexaoImpressora(1, "Z3", "", 0), 0);
        }
        printer.setMode(fakeprinter::Mode::Stalled);
        log.clear();
    }
    void TearDown() override {
        ::unsetenv("ORN_USB_SYSFS_ROOT");
        ::unsetenv("ORN_USB_DEV_DIR");
    }

    // Runs `call`, checks it returned within `limiteMs` and hands its result back.
    template <typename Call> auto dentroDe(qint64 limiteMs, Call call) {
        QElapsedTimer relogio;
        relogio.start();
        auto resultado = call();
        EXPECT_LT(relogio.elapsed(), limiteMs);
        return resultado;
    }

    std::size_t escritasTentadas() const { return log.messages("COMANDOSENVIADOS").size(); }

    printertest::PrinterLogFolder log;
    testsupport::TempFolder root;
    fakeprinter::FakePrinter printer{"Z3"};
    orn::Impressora impressora;
};

TEST_P(ImpressoraTravadaTest, CallsFailWithinTheirBudgetsAndTheLinkRecovers) {
    // More than the link can hold: the text is not all taken, so it is not reported written.
    // Its 24 MiB of log lines would be timed too, so the log is off for it. A pseudo-terminal
    // (the fake USB printer's link) frees room after a write without waking the writer, which
    // finds it only when its wait runs out and then makes that progress: a second budget.
    const std::string texto(8 * 1024 * 1024, 'x');
    const qint64 esperas = GetParam() == Link::Usb ? 2 : 1;
    log.switchOff();
    EXPECT_EQ(dentroDe(esperas * kOrcamentoMs + kFolgaMs,
                       [&] { return impressora.ImpressaoTexto(texto.c_str(), 0, 0, 0); }),
              kNadaEscrito);

    // The receipt stops at its first write and sends nothing more.
    log.clear();
    const std::string xml = saleXml();
    EXPECT_EQ(dentroDe(kOrcamentoMs + kFolgaMs, [&] { return impressora.ImprimeXMLSAT(xml.c_str(), 0); }),
              kNadaEscrito);
    EXPECT_EQ(escritasTentadas(), 1u);
    const auto funcoes = log.messages("FUNCAO");
    EXPECT_EQ(std::count(funcoes.begin(), funcoes.end(), "ImprimeXMLSAT. RETORNO:0"), 0);

    // Status and identification keep their budget over the whole call.
    EXPECT_LT(dentroDe(kOrcamentoMs + kFolgaMs / 2, [&] { return impressora.StatusImpressora(5); }), 0);
    char* id = dentroDe(kOrcamentoMs + kFolgaMs / 2, [&] { return impressora.IdImpressora(3); });
    EXPECT_EQ(id[0], '-') << id;
    delete[] id;

    // Once the printer reads again, the next call goes through.
    printer.setMode(fakeprinter::Mode::Answer);
    EXPECT_EQ(impressora.StatusImpressora(2), 4);
}

TEST_P(ImpressoraTravadaTest, SilentStatusCostsOneBudgetForAllItsQueries) {
    printer.setMode(fakeprinter::Mode::Silent);
    EXPECT_EQ(dentroDe(kOrcamentoMs + kFolgaMs / 2, [&] { return impressora.StatusImpressora(5); }), -81);
}

INSTANTIATE_TEST_SUITE_P(Links, ImpressoraTravadaTest, ::testing::Values(Link::Tcp, Link::Usb),
                         [](const auto& info) { return info.param == Link::Tcp ? "Tcp" : "Usb"; });

} // namespace
