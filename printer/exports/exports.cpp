// The library's edge: the two objects built at load and destroyed at unload (the adapter first),
// and the C functions, each entering one of them. Nothing thrown may leave a C function.
#include "printer/exports/orn_impressora.h"

#include "printer/core/adaptador_sdk.h"
#include "printer/core/impressora.h"
#include "printer/exports/chamada_protegida.h"

namespace {

using orn::chamadaProtegida;
using orn::textoProtegido;
// Each wrapper below passes this same value as its failure result, so a thrown exception surfaces
// as the general failure.
constexpr int kFalhaGeral = orn::Impressora::kFalhaGeral;

// Defined in this order, so destroyed in the reverse one: the adapter goes before the printer.
orn::Impressora g_impressora;
// The adapter gets the printer's address, so the English-named functions reach the same object as
// the Portuguese-named ones.
orn::AdaptadorSDK g_adaptador(&g_impressora);

// Every wrapper reaches the globals only through these two accessors.
orn::Impressora& impressora() {
    return g_impressora;
}

orn::AdaptadorSDK& adaptador() {
    return g_adaptador;
}

} // namespace

extern "C" {

// The lambda captures the arguments by reference. That is valid because chamadaProtegida calls it
// at once, before this function returns.
ORN_API int ORN_CALL AbreConexaoImpressora(int tipo, const char* modelo, const char* conexao, int parametro) {
    return chamadaProtegida(
        [&] { return impressora().AbreConexaoImpressora(tipo, modelo, conexao, parametro); }, kFalhaGeral);
}

// Forwards with no arguments. Only an exception changes the result to the general failure.
ORN_API int ORN_CALL FechaConexaoImpressora(void) {
    return chamadaProtegida([&] { return impressora().FechaConexaoImpressora(); }, kFalhaGeral);
}

// The pointer goes through unchecked, and the range checks happen in the printer object. A closed
// connection returns before any check.
ORN_API int ORN_CALL ImpressaoTexto(const char* dados, int posicao, int estilo, int tamanho) {
    return chamadaProtegida([&] { return impressora().ImpressaoTexto(dados, posicao, estilo, tamanho); },
                            kFalhaGeral);
}

// Corte and AvancaPapel both take a line count. Corte additionally writes the cut command after
// the feeds.
ORN_API int ORN_CALL Corte(int linhas) {
    return chamadaProtegida([&] { return impressora().Corte(linhas); }, kFalhaGeral);
}

ORN_API int ORN_CALL AvancaPapel(int linhas) {
    return chamadaProtegida([&] { return impressora().AvancaPapel(linhas); }, kFalhaGeral);
}

// Also runs inside ImpressaoTexto when no line spacing is stored outside page mode.
ORN_API int ORN_CALL InicializaImpressora(void) {
    return chamadaProtegida([&] { return impressora().InicializaImpressora(); }, kFalhaGeral);
}

ORN_API int ORN_CALL DefinePosicao(int posicao) {
    return chamadaProtegida([&] { return impressora().DefinePosicao(posicao); }, kFalhaGeral);
}

// Only stores the spacing in the printer object. Nothing is written to the device until the next
// ImpressaoTexto.
ORN_API int ORN_CALL EspacamentoEntreLinhas(int tamanho) {
    return chamadaProtegida([&] { return impressora().EspacamentoEntreLinhas(tamanho); }, kFalhaGeral);
}

// QR code and barcode text pointers are passed on as they are.
ORN_API int ORN_CALL ImpressaoQRCode(const char* dados, int tamanho, int nivelCorrecao) {
    return chamadaProtegida([&] { return impressora().ImpressaoQRCode(dados, tamanho, nivelCorrecao); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL ImpressaoCodigoBarras(int tipo, const char* dados, int altura, int largura, int HRI) {
    return chamadaProtegida(
        [&] { return impressora().ImpressaoCodigoBarras(tipo, dados, altura, largura, HRI); }, kFalhaGeral);
}

// The page-mode functions from here to ModoPadrao each forward to the printer member of the same
// name, with their arguments in the same order.
ORN_API int ORN_CALL ModoPagina(void) {
    return chamadaProtegida([&] { return impressora().ModoPagina(); }, kFalhaGeral);
}

ORN_API int ORN_CALL DirecaoImpressao(int direcao) {
    return chamadaProtegida([&] { return impressora().DirecaoImpressao(direcao); }, kFalhaGeral);
}

ORN_API int ORN_CALL DefineAreaImpressao(int x, int y, int largura, int altura) {
    return chamadaProtegida([&] { return impressora().DefineAreaImpressao(x, y, largura, altura); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL PosicaoImpressaoHorizontal(int posicao) {
    return chamadaProtegida([&] { return impressora().PosicaoImpressaoHorizontal(posicao); }, kFalhaGeral);
}

ORN_API int ORN_CALL PosicaoImpressaoVertical(int posicao) {
    return chamadaProtegida([&] { return impressora().PosicaoImpressaoVertical(posicao); }, kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeModoPagina(void) {
    return chamadaProtegida([&] { return impressora().ImprimeModoPagina(); }, kFalhaGeral);
}

ORN_API int ORN_CALL LimpaBufferModoPagina(void) {
    return chamadaProtegida([&] { return impressora().LimpaBufferModoPagina(); }, kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeMPeRetornaPadrao(void) {
    return chamadaProtegida([&] { return impressora().ImprimeMPeRetornaPadrao(); }, kFalhaGeral);
}

ORN_API int ORN_CALL ModoPadrao(void) {
    return chamadaProtegida([&] { return impressora().ModoPadrao(); }, kFalhaGeral);
}

// The pin and both times are passed on unchanged, with no check at this layer.
ORN_API int ORN_CALL AbreGaveta(int pino, int tempoInicio, int tempoFim) {
    return chamadaProtegida([&] { return impressora().AbreGaveta(pino, tempoInicio, tempoFim); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL AbreGavetaTorvin(void) {
    return chamadaProtegida([&] { return impressora().AbreGavetaTorvin(); }, kFalhaGeral);
}

ORN_API int ORN_CALL SinalSonoro(int quantidade, int tempoInicio, int tempoFim) {
    return chamadaProtegida([&] { return impressora().SinalSonoro(quantidade, tempoInicio, tempoFim); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeImagemMemoria(const char* chave, int escala) {
    return chamadaProtegida([&] { return impressora().ImprimeImagemMemoria(chave, escala); }, kFalhaGeral);
}

// Both buffers and the size pointer go straight to the printer object. The caller provides a
// response buffer and its size through tamanhoResposta.
ORN_API int ORN_CALL DirectIO(unsigned char* comando, int tamanhoComando, unsigned char* resposta,
                              int* tamanhoResposta) {
    return chamadaProtegida(
        [&] { return impressora().DirectIO(comando, tamanhoComando, resposta, tamanhoResposta); },
        kFalhaGeral);
}

// Uses textoProtegido rather than chamadaProtegida because the result is a new[] text. On an
// exception the caller gets the general-failure text instead of a number.
ORN_API char* ORN_CALL IdImpressora(int param) {
    return textoProtegido([&] { return impressora().IdImpressora(param); });
}

ORN_API int ORN_CALL StatusImpressora(int param) {
    return chamadaProtegida([&] { return impressora().StatusImpressora(param); }, kFalhaGeral);
}

// GetVersaoDLL is a static member, so this call never touches g_impressora.
ORN_API char* ORN_CALL GetVersaoDLL(void) {
    return textoProtegido([&] { return orn::Impressora::GetVersaoDLL(); });
}

// The three document-printing functions forward every argument, csc and indexcsc included,
// unchanged.
ORN_API int ORN_CALL ImprimeXMLSAT(const char* dados, int param) {
    return chamadaProtegida([&] { return impressora().ImprimeXMLSAT(dados, param); }, kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeXMLCancelamentoSAT(const char* dados, const char* assQRCode, int param) {
    return chamadaProtegida([&] { return impressora().ImprimeXMLCancelamentoSAT(dados, assQRCode, param); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeXMLNFCe(const char* dados, int indexcsc, const char* csc, int param) {
    return chamadaProtegida([&] { return impressora().ImprimeXMLNFCe(dados, indexcsc, csc, param); },
                            kFalhaGeral);
}

// From here on the calls go to the adapter, and each handle argument is discarded.
ORN_API int ORN_CALL PrinterCreator(int handle, const char* modelo) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterCreator(modelo); }, kFalhaGeral);
}

// Same adapter call as PrinterCreator: the two names behave the same.
ORN_API int ORN_CALL PrtPrinterCreator(int handle, const char* modelo) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterCreator(modelo); }, kFalhaGeral);
}

// The adapter's result is thrown away and 0 is returned to chamadaProtegida. The caller of this
// void function learns of neither a success nor a failure.
ORN_API void ORN_CALL PrinterCreatorS(const char* modelo) {
    chamadaProtegida(
        [&] {
            adaptador().PrinterCreator(modelo);
            return 0;
        },
        0);
}

// Both destroy names call the same adapter method.
ORN_API int ORN_CALL PrinterDestroy(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterDestroy(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrinterDestroy(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterDestroy(); }, kFalhaGeral);
}

// Unlike most Prt-prefixed pairs, PortOpen and PrtPortOpen reach two different adapter methods.
ORN_API int ORN_CALL PortOpen(int handle, const char* conexao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PortOpen(conexao); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtPortOpen(int handle, const char* conexao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrtPortOpen(conexao); }, kFalhaGeral);
}

// PortClose and PrtPortClose also reach separate adapter methods.
ORN_API int ORN_CALL PortClose(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PortClose(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtPortClose(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrtPortClose(); }, kFalhaGeral);
}

// Both initialise names call the same adapter method.
ORN_API int ORN_CALL PrinterInitialize(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterInitialize(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrinterInitialize(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrinterInitialize(); }, kFalhaGeral);
}

// The mode and line count are passed on unchanged, and both names behave the same.
ORN_API int ORN_CALL CutPaper(int handle, int modo, int linhas) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().CutPaper(modo, linhas); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtCutPaper(int handle, int modo, int linhas) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().CutPaper(modo, linhas); }, kFalhaGeral);
}

ORN_API int ORN_CALL FeedLine(int handle, int linhas) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().FeedLine(linhas); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtFeedLine(int handle, int linhas) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().FeedLine(linhas); }, kFalhaGeral);
}

// OpenDrawer, PrtOpenDrawer and OpenCashDrawer are three names for one adapter call.
ORN_API int ORN_CALL OpenDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtOpenDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); }, kFalhaGeral);
}

ORN_API int ORN_CALL OpenCashDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); }, kFalhaGeral);
}

// The state pointer goes to the adapter as given. Both names call GetPrinterState.
ORN_API int ORN_CALL GetPrinterState(int handle, int* estado) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().GetPrinterState(estado); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtCheckPrinterState(int handle, int* estado) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().GetPrinterState(estado); }, kFalhaGeral);
}

// GetDrawerState alone uses the adapter's GetDrawerState.
ORN_API int ORN_CALL GetDrawerState(int handle, int* estado) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().GetDrawerState(estado); }, kFalhaGeral);
}

ORN_API int ORN_CALL GetCashDrawerState(int handle, int* estado) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().GetCashDrawerState(estado); }, kFalhaGeral);
}

// Despite its name, this maps to GetCashDrawerState, not GetDrawerState.
ORN_API int ORN_CALL PrtGetDrawerState(int handle, int* estado) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().GetCashDrawerState(estado); }, kFalhaGeral);
}

// PrintText and PrtPrintText call separate adapter methods with the same arguments.
ORN_API int ORN_CALL PrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrintText(texto, alinhamento, atributo, tamanho); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrtPrintText(texto, alinhamento, atributo, tamanho); },
                            kFalhaGeral);
}

// Takes only the text; alignment, attribute and size are not passed at all.
ORN_API int ORN_CALL PrintTextS(int handle, const char* texto) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrintTextS(texto); }, kFalhaGeral);
}

// The argument order is width before height, unlike ImpressaoCodigoBarras. The reserved value is
// still passed on.
ORN_API int ORN_CALL PrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                  int reservado, int posicaoTexto) {
    (void)handle;
    return chamadaProtegida(
        [&] { return adaptador().PrintBarCode(tipo, dados, largura, altura, reservado, posicaoTexto); },
        kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                     int reservado, int posicaoTexto) {
    (void)handle;
    return chamadaProtegida(
        [&] { return adaptador().PrintBarCode(tipo, dados, largura, altura, reservado, posicaoTexto); },
        kFalhaGeral);
}

// Both reserved values are forwarded to the adapter rather than dropped here.
ORN_API int ORN_CALL PrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                 int reservado2, int alinhamento) {
    (void)handle;
    return chamadaProtegida(
        [&] { return adaptador().PrintSymbol(reservado, dados, nivel, tamanho, reservado2, alinhamento); },
        kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                    int reservado2, int alinhamento) {
    (void)handle;
    return chamadaProtegida(
        [&] { return adaptador().PrintSymbol(reservado, dados, nivel, tamanho, reservado2, alinhamento); },
        kFalhaGeral);
}

// Each page-mode pair below calls one adapter method per pair.
ORN_API int ORN_CALL SelectPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectPageMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectPageMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL SelectStandardMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectStandardMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectStandardMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectStandardMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL SelectPrintDirectionInPageMode(int handle, int direcao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectPrintDirectionInPageMode(direcao); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectPrintDirectionInPageMode(int handle, int direcao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SelectPrintDirectionInPageMode(direcao); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetAbsoluteVerticalPrintPositionInPageMode(posicao); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetAbsoluteVerticalPrintPositionInPageMode(posicao); },
                            kFalhaGeral);
}

// This name has no Prt-prefixed twin.
ORN_API int ORN_CALL SetAbSolutePrintPosition(int handle, int posicao) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetAbSolutePrintPosition(posicao); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetPrintAndReturnStandardMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetPrintAndReturnStandardMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetPrintAndReturnStandardMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetPrintAndReturnStandardMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetPrintAreaInPageMode(x, y, largura, altura); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetPrintAreaInPageMode(x, y, largura, altura); },
                            kFalhaGeral);
}

ORN_API int ORN_CALL PrintDataInPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrintDataInPageMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintDataInPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrintDataInPageMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL CancelPrintDataInPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().CancelPrintDataInPageMode(); }, kFalhaGeral);
}

// Unlike its unprefixed twin, this reaches the adapter's PrtCancelPrintDataInPageMode.
ORN_API int ORN_CALL PrtCancelPrintDataInPageMode(int handle) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrtCancelPrintDataInPageMode(); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetAlign(int handle, int alinhamento) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetAlign(alinhamento); }, kFalhaGeral);
}

// Despite its different name, this is the same adapter call as SetAlign.
ORN_API int ORN_CALL PrtSetTextPosition(int handle, int alinhamento) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetAlign(alinhamento); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetTextBold(int handle, int negrito) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetTextBold(negrito); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetTextBold(int handle, int negrito) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetTextBold(negrito); }, kFalhaGeral);
}

ORN_API int ORN_CALL SetTextFont(int handle, int fonte) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetTextFont(fonte); }, kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetTextFont(int handle, int fonte) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetTextFont(fonte); }, kFalhaGeral);
}

// SetTextLineSpace has no Prt-prefixed twin.
ORN_API int ORN_CALL SetTextLineSpace(int handle, int espacamento) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().SetTextLineSpace(espacamento); }, kFalhaGeral);
}

// All three values are discarded here, so the adapter's DefineNVImage gets no arguments.
ORN_API int ORN_CALL DefineNVImage(int handle, int valor1, int valor2, int valor3) {
    (void)handle;
    (void)valor1;
    (void)valor2;
    (void)valor3;
    return chamadaProtegida([&] { return adaptador().DefineNVImage(); }, kFalhaGeral);
}

// Both keys are forwarded unchanged.
ORN_API int ORN_CALL PrintNVImage(int handle, int chave1, int chave2) {
    (void)handle;
    return chamadaProtegida([&] { return adaptador().PrintNVImage(chave1, chave2); }, kFalhaGeral);
}

} // extern "C"
