/*
 * Implements the text operations of the one printer object: initialise, print formatted text, set
 * alignment, keep a line spacing, feed lines and cut. DefinePosicao, AvancaPapel and Corte share
 * one shape: an Operacao over *this, inicia to log and check the connection (kFechada when it
 * fails), escreve for the bytes, and finaliza for the result. ImpressaoTexto and
 * EspacamentoEntreLinhas instead log with logParametros and check conexaoFechada themselves.
 * EspacamentoEntreLinhas only stores m_lineSpacing; ImpressaoTexto sends it, so the spacing takes
 * effect only with the next text.
 */
#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/parametros_comando.h"

namespace orn {

int Impressora::InicializaImpressora() {
    return comandoSimples("InicializaImpressora", CMD_INICIALIZA);
}

int Impressora::ImpressaoTexto(const char* dados, int posicao, int estilo, int tamanho) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImpressaoTexto";
    // Set before any check, so every early return (closed connection, out-of-range argument)
    // leaves the general failure as the last result.
    m_lastResult = kFalhaGeral;
    logParametros(kNome, {textoLog(dados), textoLog(posicao), textoLog(estilo), textoLog(tamanho)});
    if (conexaoFechada())
        return kFechada;
    // Errors are -41 for position, -42 for style and -43 for size. The style holds four bits, so
    // its range is 0..15.
    if (posicao < 0 || posicao > 2)
        return -41;
    if (estilo < 0 || estilo > 15)
        return -42;
    if (tamanho < 0 || tamanho > 119)
        return -43;
    if (!m_pageMode && m_lineSpacing == 0)
        InicializaImpressora();
    if (m_lineSpacing > 0)
        escreve(CMD_ESPACAMENTO + umByte(m_lineSpacing));
    if (posicao != 0)
        escreve(CMD_ALINHAMENTO + umByte(posicao));
    // Only the commands for set bits are sent, and nothing here turns them off. For example,
    // estilo 10 (2+8) sends CMD_SUBLINHADO, then CMD_NEGRITO_ON.
    if (estilo & 1)
        escreve(CMD_FONTE_B);
    if (estilo & 2)
        escreve(CMD_SUBLINHADO);
    if (estilo & 4)
        escreve(CMD_REVERSO_ON);
    if (estilo & 8)
        escreve(CMD_NEGRITO_ON);
    if (tamanho != 0)
        escreve(CMD_TAMANHO_FONTE + umByte(tamanho));
    escreve(CMD_TABELA_CARACTERES + umByte(modelo().codeTable));
    // Code table 16 is Latin-1; what it cannot hold (and invalid UTF-8) prints as "?".
    m_lastResult = escreve(textoLog(dados).toLatin1());
    logRetorno(kNome, m_lastResult);
    return m_lastResult;
}

int Impressora::DefinePosicao(int posicao) {
    const Operacao operacao(*this);
    static const char* const kNome = "DefinePosicao";
    if (!inicia(kNome, {textoLog(posicao)}))
        return kFechada;
    // Checked after inicia, so a rejected position is already logged but returns -41 without
    // passing through finaliza.
    if (posicao < 0 || posicao > 2)
        return -41;
    m_lastResult = escreve(CMD_ALINHAMENTO);
    escreve(umByte(posicao));
    return finaliza(kNome);
}

int Impressora::EspacamentoEntreLinhas(int tamanho) {
    logParametros("EspaçamentoEntreLinhas", {textoLog(tamanho)});
    if (conexaoFechada())
        return kFechada;
    // Because the range starts at 1, this function can never set m_lineSpacing back to 0.
    if (tamanho < 1 || tamanho > 255)
        return -43;
    m_lineSpacing = tamanho;
    return 0;
}

int Impressora::AvancaPapel(int linhas) {
    const Operacao operacao(*this);
    static const char* const kNome = "AvancaPapel";
    if (!inicia(kNome, {textoLog(linhas)}))
        return kFechada;
    // linhas of 0 or less sends nothing, and m_lastResult keeps whatever inicia left.
    for (int i = 0; i < linhas; ++i)
        m_lastResult = escreve(CMD_AVANCO_LINHA);
    return finaliza(kNome);
}

int Impressora::Corte(int linhas) {
    const Operacao operacao(*this);
    static const char* const kNome = "Corte";
    if (!inicia(kNome, {textoLog(linhas)}))
        return kFechada;
    for (int i = 0; i < linhas; ++i)
        escreve(CMD_AVANCO_LINHA);
    // The feeds go out first, and the result is that of the cut command alone.
    m_lastResult = escreve(CMD_CORTE);
    return finaliza(kNome);
}

} // namespace orn
