/*
 * Switches the printer between standard mode and page mode, and places the print area and the
 * print position within a page. Most operations follow the inicia, write, finaliza pattern, and
 * m_pageMode records that page mode was requested.
 */
#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/parametros_comando.h"

namespace orn {

int Impressora::ModoPagina() {
    const Operacao operacao(*this);
    static const char* const kNome = "ModoPagina";
    if (!inicia(kNome, {}))
        return kFechada;
    m_lastResult = escreve(CMD_MODO_PAGINA);
    // Set whatever the write gave: the printer may have taken the command all the same.
    m_pageMode = true;
    return finaliza(kNome);
}

int Impressora::DirecaoImpressao(int direcao) {
    const Operacao operacao(*this);
    static const char* const kNome = "DirecaoImpressao";
    if (!inicia(kNome, {textoLog(direcao)}))
        return kFechada;
    // Values 0..3 index CMD_DIRECAO; any other value gives -136.
    if (direcao < 0 || direcao > 3)
        return -136;
    m_lastResult = escreve(CMD_DIRECAO[static_cast<size_t>(direcao)]);
    return finaliza(kNome);
}

int Impressora::DefineAreaImpressao(int x, int y, int largura, int altura) {
    const Operacao operacao(*this);
    static const char* const kNome = "DefineAreaImpressao";
    if (!inicia(kNome, {textoLog(x), textoLog(y), textoLog(largura), textoLog(altura)}))
        return kFechada;
    // There is no range check: each of the four values is packed by doisBytes, in the order x, y,
    // width, height.
    comandoComParametros(CMD_AREA_IMPRESSAO,
                         doisBytes(x) + doisBytes(y) + doisBytes(largura) + doisBytes(altura));
    return finaliza(kNome);
}

int Impressora::PosicaoImpressaoHorizontal(int posicao) {
    const Operacao operacao(*this);
    static const char* const kNome = "PosicaoImpressaoHorizontal";
    if (!inicia(kNome, {textoLog(posicao)}))
        return kFechada;
    // Only the upper bound is checked: a position above 500 gives -137.
    if (posicao > 500)
        return -137;
    comandoComParametros(CMD_POSICAO_HORIZONTAL, doisBytes(posicao));
    return finaliza(kNome);
}

int Impressora::PosicaoImpressaoVertical(int posicao) {
    const Operacao operacao(*this);
    static const char* const kNome = "PosicaoImpressaoVertical";
    if (!inicia(kNome, {textoLog(posicao)}))
        return kFechada;
    // No range is checked for the vertical position.
    comandoComParametros(CMD_POSICAO_VERTICAL, doisBytes(posicao));
    return finaliza(kNome);
}

int Impressora::ImprimeModoPagina() {
    return comandoSimples("ImprimeModoPagina", CMD_IMPRIME_PAGINA);
}

int Impressora::LimpaBufferModoPagina() {
    return comandoSimples("LimpaBufferModoPagina", CMD_CANCELA_PAGINA);
}

int Impressora::ImprimeMPeRetornaPadrao() {
    return comandoSimples("ImprimeMPeRetornaPadrao", CMD_IMPRIME_PAGINA_PADRAO);
}

int Impressora::ModoPadrao() {
    return comandoSimples("ModoPadrao", CMD_MODO_PADRAO);
}

// Takes the low and high bytes ready-made, so they are sent exactly as given. The Operacao still
// makes a failed write stop the writes after it.
void Impressora::posicaoModoPagina(int xL, int xH, int yL, int yH) {
    const Operacao operacao(*this);
    escreve(CMD_POSICAO_HORIZONTAL);
    escreve(bytesDe({xL, xH}));
    escreve(CMD_POSICAO_VERTICAL);
    escreve(bytesDe({yL, yH}));
}

} // namespace orn
