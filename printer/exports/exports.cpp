// The library's edge: the two objects built at load and destroyed at unload (the adapter first),
// and the C functions, each entering one of them. Nothing thrown may leave a C function.
#include "printer/exports/orn_impressora.h"

#include "printer/core/adaptador_sdk.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"

namespace {

// Defined in this order, so destroyed in the reverse one: the adapter goes before the printer.
orn::Impressora g_impressora;
orn::AdaptadorSDK g_adaptador(&g_impressora);

orn::Impressora& impressora() {
    return g_impressora;
}

orn::AdaptadorSDK& adaptador() {
    return g_adaptador;
}

// Runs `call` as one logged call, turning anything thrown into the general failure.
template <typename Call> auto guarded(Call call, decltype(call()) failure) noexcept -> decltype(call()) {
    try {
        const orn::EscopoLog escopo;
        return call();
    } catch (...) {
        return failure;
    }
}

} // namespace

extern "C" {

ORN_API int ORN_CALL AbreConexaoImpressora(int tipo, const char* modelo, const char* conexao, int parametro) {
    return guarded([&] { return impressora().AbreConexaoImpressora(tipo, modelo, conexao, parametro); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL FechaConexaoImpressora(void) {
    return guarded([&] { return impressora().FechaConexaoImpressora(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImpressaoTexto(const char* dados, int posicao, int estilo, int tamanho) {
    return guarded([&] { return impressora().ImpressaoTexto(dados, posicao, estilo, tamanho); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL Corte(int linhas) {
    return guarded([&] { return impressora().Corte(linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL AvancaPapel(int linhas) {
    return guarded([&] { return impressora().AvancaPapel(linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL InicializaImpressora(void) {
    return guarded([&] { return impressora().InicializaImpressora(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL DefinePosicao(int posicao) {
    return guarded([&] { return impressora().DefinePosicao(posicao); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL EspacamentoEntreLinhas(int tamanho) {
    return guarded([&] { return impressora().EspacamentoEntreLinhas(tamanho); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImpressaoQRCode(const char* dados, int tamanho, int nivelCorrecao) {
    return guarded([&] { return impressora().ImpressaoQRCode(dados, tamanho, nivelCorrecao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImpressaoCodigoBarras(int tipo, const char* dados, int altura, int largura, int HRI) {
    return guarded([&] { return impressora().ImpressaoCodigoBarras(tipo, dados, altura, largura, HRI); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ModoPagina(void) {
    return guarded([&] { return impressora().ModoPagina(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL DirecaoImpressao(int direcao) {
    return guarded([&] { return impressora().DirecaoImpressao(direcao); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL DefineAreaImpressao(int x, int y, int largura, int altura) {
    return guarded([&] { return impressora().DefineAreaImpressao(x, y, largura, altura); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PosicaoImpressaoHorizontal(int posicao) {
    return guarded([&] { return impressora().PosicaoImpressaoHorizontal(posicao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PosicaoImpressaoVertical(int posicao) {
    return guarded([&] { return impressora().PosicaoImpressaoVertical(posicao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeModoPagina(void) {
    return guarded([&] { return impressora().ImprimeModoPagina(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL LimpaBufferModoPagina(void) {
    return guarded([&] { return impressora().LimpaBufferModoPagina(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeMPeRetornaPadrao(void) {
    return guarded([&] { return impressora().ImprimeMPeRetornaPadrao(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ModoPadrao(void) {
    return guarded([&] { return impressora().ModoPadrao(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL AbreGaveta(int pino, int tempoInicio, int tempoFim) {
    return guarded([&] { return impressora().AbreGaveta(pino, tempoInicio, tempoFim); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL AbreGavetaTorvin(void) {
    return guarded([&] { return impressora().AbreGavetaTorvin(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SinalSonoro(int quantidade, int tempoInicio, int tempoFim) {
    return guarded([&] { return impressora().SinalSonoro(quantidade, tempoInicio, tempoFim); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeImagemMemoria(const char* chave, int escala) {
    return guarded([&] { return impressora().ImprimeImagemMemoria(chave, escala); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL DirectIO(unsigned char* comando, int tamanhoComando, unsigned char* resposta,
                              int* tamanhoResposta) {
    return guarded([&] { return impressora().DirectIO(comando, tamanhoComando, resposta, tamanhoResposta); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API char* ORN_CALL IdImpressora(int param) {
    return guarded([&] { return impressora().IdImpressora(param); }, static_cast<char*>(nullptr));
}

ORN_API int ORN_CALL StatusImpressora(int param) {
    return guarded([&] { return impressora().StatusImpressora(param); }, orn::Impressora::kFalhaGeral);
}

ORN_API char* ORN_CALL GetVersaoDLL(void) {
    return guarded([&] { return orn::Impressora::GetVersaoDLL(); }, static_cast<char*>(nullptr));
}

ORN_API int ORN_CALL ImprimeXMLSAT(const char* dados, int param) {
    return guarded([&] { return impressora().ImprimeXMLSAT(dados, param); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeXMLCancelamentoSAT(const char* dados, const char* assQRCode, int param) {
    return guarded([&] { return impressora().ImprimeXMLCancelamentoSAT(dados, assQRCode, param); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL ImprimeXMLNFCe(const char* dados, int indexcsc, const char* csc, int param) {
    return guarded([&] { return impressora().ImprimeXMLNFCe(dados, indexcsc, csc, param); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrinterCreator(int handle, const char* modelo) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterCreator(modelo); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrinterCreator(int handle, const char* modelo) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterCreator(modelo); }, orn::Impressora::kFalhaGeral);
}

ORN_API void ORN_CALL PrinterCreatorS(const char* modelo) {
    guarded(
        [&] {
            adaptador().PrinterCreator(modelo);
            return 0;
        },
        0);
}

ORN_API int ORN_CALL PrinterDestroy(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterDestroy(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrinterDestroy(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterDestroy(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PortOpen(int handle, const char* conexao) {
    (void)handle;
    return guarded([&] { return adaptador().PortOpen(conexao); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPortOpen(int handle, const char* conexao) {
    (void)handle;
    return guarded([&] { return adaptador().PrtPortOpen(conexao); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PortClose(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PortClose(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPortClose(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrtPortClose(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrinterInitialize(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterInitialize(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrinterInitialize(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrinterInitialize(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL CutPaper(int handle, int modo, int linhas) {
    (void)handle;
    return guarded([&] { return adaptador().CutPaper(modo, linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtCutPaper(int handle, int modo, int linhas) {
    (void)handle;
    return guarded([&] { return adaptador().CutPaper(modo, linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL FeedLine(int handle, int linhas) {
    (void)handle;
    return guarded([&] { return adaptador().FeedLine(linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtFeedLine(int handle, int linhas) {
    (void)handle;
    return guarded([&] { return adaptador().FeedLine(linhas); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL OpenDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return guarded([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtOpenDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return guarded([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL OpenCashDrawer(int handle, int pino, int tempoInicio, int tempoFim) {
    (void)handle;
    return guarded([&] { return adaptador().OpenDrawer(pino, tempoInicio, tempoFim); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL GetPrinterState(int handle, int* estado) {
    (void)handle;
    return guarded([&] { return adaptador().GetPrinterState(estado); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtCheckPrinterState(int handle, int* estado) {
    (void)handle;
    return guarded([&] { return adaptador().GetPrinterState(estado); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL GetDrawerState(int handle, int* estado) {
    (void)handle;
    return guarded([&] { return adaptador().GetDrawerState(estado); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL GetCashDrawerState(int handle, int* estado) {
    (void)handle;
    return guarded([&] { return adaptador().GetCashDrawerState(estado); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtGetDrawerState(int handle, int* estado) {
    (void)handle;
    return guarded([&] { return adaptador().GetCashDrawerState(estado); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho) {
    (void)handle;
    return guarded([&] { return adaptador().PrintText(texto, alinhamento, atributo, tamanho); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintText(int handle, const char* texto, int alinhamento, int atributo, int tamanho) {
    (void)handle;
    return guarded([&] { return adaptador().PrtPrintText(texto, alinhamento, atributo, tamanho); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintTextS(int handle, const char* texto) {
    (void)handle;
    return guarded([&] { return adaptador().PrintTextS(texto); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                  int reservado, int posicaoTexto) {
    (void)handle;
    return guarded(
        [&] { return adaptador().PrintBarCode(tipo, dados, largura, altura, reservado, posicaoTexto); },
        orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintBarCode(int handle, int tipo, const char* dados, int largura, int altura,
                                     int reservado, int posicaoTexto) {
    (void)handle;
    return guarded(
        [&] { return adaptador().PrintBarCode(tipo, dados, largura, altura, reservado, posicaoTexto); },
        orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                 int reservado2, int alinhamento) {
    (void)handle;
    return guarded(
        [&] { return adaptador().PrintSymbol(reservado, dados, nivel, tamanho, reservado2, alinhamento); },
        orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintSymbol(int handle, int reservado, const char* dados, int nivel, int tamanho,
                                    int reservado2, int alinhamento) {
    (void)handle;
    return guarded(
        [&] { return adaptador().PrintSymbol(reservado, dados, nivel, tamanho, reservado2, alinhamento); },
        orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SelectPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SelectPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SelectPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SelectStandardMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SelectStandardMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectStandardMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SelectStandardMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SelectPrintDirectionInPageMode(int handle, int direcao) {
    (void)handle;
    return guarded([&] { return adaptador().SelectPrintDirectionInPageMode(direcao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSelectPrintDirectionInPageMode(int handle, int direcao) {
    (void)handle;
    return guarded([&] { return adaptador().SelectPrintDirectionInPageMode(direcao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao) {
    (void)handle;
    return guarded([&] { return adaptador().SetAbsoluteVerticalPrintPositionInPageMode(posicao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetAbsoluteVerticalPrintPositionInPageMode(int handle, int posicao) {
    (void)handle;
    return guarded([&] { return adaptador().SetAbsoluteVerticalPrintPositionInPageMode(posicao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetAbSolutePrintPosition(int handle, int posicao) {
    (void)handle;
    return guarded([&] { return adaptador().SetAbSolutePrintPosition(posicao); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetPrintAndReturnStandardMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SetPrintAndReturnStandardMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetPrintAndReturnStandardMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().SetPrintAndReturnStandardMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura) {
    (void)handle;
    return guarded([&] { return adaptador().SetPrintAreaInPageMode(x, y, largura, altura); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetPrintAreaInPageMode(int handle, int x, int y, int largura, int altura) {
    (void)handle;
    return guarded([&] { return adaptador().SetPrintAreaInPageMode(x, y, largura, altura); },
                   orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintDataInPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrintDataInPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtPrintDataInPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrintDataInPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL CancelPrintDataInPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().CancelPrintDataInPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtCancelPrintDataInPageMode(int handle) {
    (void)handle;
    return guarded([&] { return adaptador().PrtCancelPrintDataInPageMode(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetAlign(int handle, int alinhamento) {
    (void)handle;
    return guarded([&] { return adaptador().SetAlign(alinhamento); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetTextPosition(int handle, int alinhamento) {
    (void)handle;
    return guarded([&] { return adaptador().SetAlign(alinhamento); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetTextBold(int handle, int negrito) {
    (void)handle;
    return guarded([&] { return adaptador().SetTextBold(negrito); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetTextBold(int handle, int negrito) {
    (void)handle;
    return guarded([&] { return adaptador().SetTextBold(negrito); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetTextFont(int handle, int fonte) {
    (void)handle;
    return guarded([&] { return adaptador().SetTextFont(fonte); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrtSetTextFont(int handle, int fonte) {
    (void)handle;
    return guarded([&] { return adaptador().SetTextFont(fonte); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL SetTextLineSpace(int handle, int espacamento) {
    (void)handle;
    return guarded([&] { return adaptador().SetTextLineSpace(espacamento); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL DefineNVImage(int handle, int valor1, int valor2, int valor3) {
    (void)handle;
    (void)valor1;
    (void)valor2;
    (void)valor3;
    return guarded([&] { return adaptador().DefineNVImage(); }, orn::Impressora::kFalhaGeral);
}

ORN_API int ORN_CALL PrintNVImage(int handle, int chave1, int chave2) {
    (void)handle;
    return guarded([&] { return adaptador().PrintNVImage(chave1, chave2); }, orn::Impressora::kFalhaGeral);
}

} // extern "C"
