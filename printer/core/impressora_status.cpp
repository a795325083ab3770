#include "printer/core/impressora.h"

#include "printer/core/comandos.h"
#include "printer/core/escrever_ler.h"

namespace orn {

namespace {

constexpr int kOrcamentoStatusMs = 1500;
constexpr int kModeloConsultaPropria = 3;
constexpr int kIndisponivel = -126;

// Every answer to DLE EOT 1, 2 and 4 (queries 1 to 3) has bits 1 and 4 set and bits 0 and 7
// clear: a byte without them answers something else. Query 4, the model's own DLE EOT 20,
// has no such bits.
bool respondeAConsulta(int consulta, const QByteArray& resposta) {
    constexpr unsigned char kBitsFixos = 0x93;
    constexpr unsigned char kValorFixo = 0x12;
    return consulta == 4 ||
           (!resposta.isEmpty() && (static_cast<unsigned char>(resposta.at(0)) & kBitsFixos) == kValorFixo);
}

// The status value of query `consulta` for an answer that answers it.
int valorStatus(int consulta, const QByteArray& resposta) {
    if (consulta == 4)
        return resposta.size() > 2 && (static_cast<unsigned char>(resposta.at(2)) & 0x20) ? 9 : 8;
    const auto primeiro = static_cast<unsigned char>(resposta.at(0));
    switch (consulta) {
    case 1:
        return (primeiro & 0x04) ? 2 : 1;
    case 2:
        return (primeiro & 0x04) ? 3 : 4;
    default:
        if (primeiro & 0x60)
            return 7;
        return (primeiro & 0x0C) ? 6 : 5;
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
    m_escreverLer->descartaPendentes();
    if (escreve(CMD_STATUS_AUTOMATICO_OFF, prazo) < 1 || escreve(pergunta, prazo) < 1)
        return falhaDeEscrita();
    const EscreverLer::Resultado lido = m_escreverLer->leituraTemporizada(kOrcamentoStatusMs, prazo);
    if (lido.status != 0)
        return lido.status;
    if (!respondeAConsulta(consulta, lido.resposta))
        return EscreverLer::kSemResposta;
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
