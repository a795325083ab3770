/*
 * Checks, one call at a time through the TCP fixture, the two log channels a printer command
 * writes. FUNCAO holds a parameter line and, when the call completes, a result line.
 * COMANDOSENVIADOS holds each block of bytes written, in hex and in order. Each case pairs a
 * callable with the exact lines it must produce, so covering another command means adding one row.
 */
#include "printer/core/tcp_fixture.h"

namespace {

class ImpressoraLogTest : public TcpFixture {};

} // namespace

TEST_F(ImpressoraLogTest, EachCommandLogsItsParametersItsResultAndItsBytes) {
    struct Case {
        std::function<int()> call;
        std::vector<std::string> lines; // FUNCAO lines, in order
        std::vector<std::string> hex;   // COMANDOSENVIADOS lines, in order
    };
    // Rows run in order on one connection, so the close row must stay before the last Corte, which
    // then runs on a closed link. A refused direction (9) and the call after closing both leave
    // only their parameter line and write no bytes. Numbers go out little-endian: the 512 by 400
    // area becomes 0002 and 9001.
    const std::vector<Case> cases{
        {[&] { return impressora->ModoPagina(); },
         {"ModoPagina. PARAMETROS:", "ModoPagina. RETORNO:0"},
         {"1B4C"}},
        {[&] { return impressora->DefineAreaImpressao(0, 0, 512, 400); },
         {"DefineAreaImpressao. PARAMETROS:0,0,512,400", "DefineAreaImpressao. RETORNO:0"},
         {"1B57", "0000000000029001"}},
        {[&] { return impressora->DirecaoImpressao(1); },
         {"DirecaoImpressao. PARAMETROS:1", "DirecaoImpressao. RETORNO:0"},
         {"1B5401"}},
        {[&] { return impressora->PosicaoImpressaoVertical(15); },
         {"PosicaoImpressaoVertical. PARAMETROS:15", "PosicaoImpressaoVertical. RETORNO:0"},
         {"1D24", "0F00"}},
        {[&] { return impressora->ImpressaoCodigoBarras(3, "1234567", 40, 3, 1); },
         {"ImpressaoCodigoBarras. PARAMETROS:3,1234567,40,3,1", "ImpressaoCodigoBarras. RETORNO:0"},
         {"1D6828", "1D7703", "1D4801", "1D6B4407", "31323334353637"}},
        {[&] { return impressora->ImpressaoQRCode("ab", 2, 4); },
         {"ImpressaoQRCode. PARAMETROS:ab,2,4", "ImpressaoQRCode. RETORNO:0"},
         {"1D286B0300314302", "1D286B0300314533", "1D286B0500315030", "6162", "1D286B0300315130", "0A"}},
        {[&] { return impressora->SinalSonoro(1, 2, 3); },
         {"SinalSonoro. PARAMETROS:1,2,3", "SinalSonoro. RETORNO:0"},
         {"1B284105006164", "010203"}},
        {[&] { return impressora->DirecaoImpressao(9); }, {"DirecaoImpressao. PARAMETROS:9"}, {}},
        {[&] { return impressora->FechaConexaoImpressora(); },
         {"FechaConexaoImpressora. PARAMETROS:", "FechaConexaoImpressora. RETORNO:0"},
         {}},
        {[&] { return impressora->Corte(1); }, {"Corte. PARAMETROS:1"}, {}},
    };
    for (const auto& c : cases) {
        // Clearing first means each comparison covers only this row's call.
        log.clear();
        c.call();
        // The first expected line names the command, so a failure message shows which row broke.
        EXPECT_EQ(log.messages("FUNCAO"), c.lines) << c.lines.front();
        EXPECT_EQ(log.messages("COMANDOSENVIADOS"), c.hex) << c.lines.front();
    }
}
