#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/escrever_ler.h"

namespace orn {

namespace {

constexpr int kOrcamentoStatusMs = 1500;
constexpr int kModeloConsultaPropria = 3;
constexpr int kIndisponivel = -126;

// The status value of query `consulta` for the answer bytes (an empty answer reads as 00).
int valorStatus(int consulta, const QByteArray& resposta) {
    const auto primeiro = static_cast<unsigned char>(resposta.isEmpty() ? 0 : resposta.at(0));
    switch (consulta) {
    case 1:
        return (primeiro & 0x04) ? 2 : 1;
    case 2:
        return (primeiro & 0x04) ? 3 : 4;
    case 3:
        if (primeiro & 0x60)
            return 7;
        return (primeiro & 0x0C) ? 6 : 5;
    default:
        return resposta.size() > 2 && (static_cast<unsigned char>(resposta.at(2)) & 0x20) ? 9 : 8;
    }
}

} // namespace

int Impressora::StatusImpressora(int param) {
    const Operacao operacao(*this);
    static const char* const kNome = "StatusImpressora";
    logParametros(kNome, {textoLog(param)});
    if (conexaoFechada())
        return kFechada;
    if (param < 1 || param > 5)
        return -127;
    // One budget for the whole call, however many queries it makes.
    const QDeadlineTimer prazo(kOrcamentoStatusMs);
    const int valor = param == 5 ? statusCompleto(prazo) : consultaStatus(param, prazo);
    logRetorno(kNome, valor);
    return valor;
}

int Impressora::consultaStatus(int consulta, const QDeadlineTimer& prazo) {
    static const int kN[] = {0, 1, 2, 4, 20};
    const bool modelo3 = m_modelId == kModeloConsultaPropria;
    if ((consulta == 1 && modelo3) || (consulta == 4 && !modelo3))
        return kIndisponivel;
    // A query whose answer nobody would wait for is not sent: its answer would be taken for
    // the answer to the next one.
    if (prazo.hasExpired())
        return EscreverLer::kSemResposta;
    QByteArray pergunta = CMD_STATUS_TEMPO_REAL;
    pergunta[2] = static_cast<char>(kN[consulta]);
    if (escreve(CMD_STATUS_AUTOMATICO_OFF, prazo) < 1 || escreve(pergunta, prazo) < 1)
        return falhaDeEscrita();
    const EscreverLer::Resultado lido = m_escreverLer->leituraTemporizada(kOrcamentoStatusMs, prazo);
    if (lido.status != 0)
        return lido.status;
    return valorStatus(consulta, lido.resposta);
}

int Impressora::statusCompleto(const QDeadlineTimer& prazo) {
    const bool modelo3 = m_modelId == kModeloConsultaPropria;
    const int r1 = modelo3 ? 0 : consultaStatus(1, prazo);
    const int r2 = consultaStatus(2, prazo);
    const int r3 = consultaStatus(3, prazo);
    const int r4 = modelo3 ? consultaStatus(4, prazo) : 0;
    // No answer, or a query the printer did not take, leaves nothing to combine.
    for (int r : {r1, r2, r3, r4})
        if (r == EscreverLer::kSemResposta || r == EscreverLer::kNadaEscrito)
            return r;
    int bits = 0;
    if (r1 == 1)
        bits += 1;
    if (r2 == 3)
        bits += 2;
    if (r3 == 6 || r3 == 7)
        bits += 4;
    if (r3 == 7)
        bits += 8;
    if (r4 == 9)
        bits += 16;
    return bits;
}

} // namespace orn
