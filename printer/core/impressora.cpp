/*
 * Holds the connection life cycle and the shared machinery of the printer's exported operations:
 * opening builds a Conexao and, on success, an EscreverLer over it, and every command writes
 * through escreve into that writer. Most commands share a pattern: inicia logs the parameters,
 * puts the general failure in m_lastResult and checks the link; the writes update m_lastResult;
 * finaliza turns a first failed write or a positive byte count into the result. Operacao counts
 * nested operations so that only the outermost one clears an earlier write failure. Returned texts
 * are new[] buffers the caller frees.
 */
#include "printer/core/impressora.h"

#include "printer/core/comandos_variante.h"
#include "printer/core/conexao.h"
#include "printer/core/escrever_ler.h"
#include "printer/core/grava_log.h"

#include <cstring>

namespace orn {

namespace {

// Only these standard rates are taken for a serial link; 14400, for instance, is refused.
bool baudAceito(int baud) {
    for (int aceito : {300, 1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200})
        if (baud == aceito)
            return true;
    return false;
}

// Copies the bytes into a new[] buffer with a closing NUL; the caller frees it with delete[].
char* novoTexto(const QByteArray& texto) {
    char* buffer = new char[static_cast<size_t>(texto.size()) + 1];
    std::memcpy(buffer, texto.constData(), static_cast<size_t>(texto.size()));
    buffer[texto.size()] = '\0';
    return buffer;
}

} // namespace

QString textoLog(int valor) {
    return QString::number(valor);
}

QString textoLog(const char* texto) {
    return QString::fromUtf8(texto ? texto : "");
}

// The post-increment tests the count from before this scope joined it, so only the outermost
// operation clears the writer's remembered failure; an inner one, such as the AvancaPapel run
// inside a QR code, keeps it.
Impressora::Operacao::Operacao(Impressora& impressora) : m_impressora(impressora) {
    if (m_impressora.m_operacoesAbertas++ == 0 && m_impressora.m_escreverLer)
        m_impressora.m_escreverLer->esqueceFalha();
}

Impressora::Operacao::~Operacao() {
    --m_impressora.m_operacoesAbertas;
}

Impressora::Impressora() {
    GravaLog(kInfo, QStringLiteral("Biblioteca carregada ") + QLatin1String(kVersao));
}

Impressora::~Impressora() {
    FechaConexaoImpressora();
}

// An unknown id, such as 0 before any successful open, falls back to the first row of MODELOS.
const ModeloImpressora& Impressora::modelo() const {
    const ModeloImpressora* row = modeloPorId(m_modelId);
    return row ? *row : MODELOS.front();
}

void Impressora::logParametros(const char* nome, const QStringList& argumentos) {
    // The lambda runs inside GravaLog only when the line is written, so joining the arguments
    // costs nothing while logging is off.
    GravaLog(kFuncao, [nome, &argumentos] {
        return QString::fromUtf8(nome) + QLatin1String(". PARAMETROS:") + argumentos.join(QLatin1Char(','));
    });
}

void Impressora::logParametrosAdiados(const char* nome, const std::function<QStringList()>& argumentos) {
    GravaLog(kFuncao, [nome, &argumentos] {
        return QString::fromUtf8(nome) + QLatin1String(". PARAMETROS:") + argumentos().join(QLatin1Char(','));
    });
}

void Impressora::logRetorno(const char* nome, const QString& resultado) {
    GravaLog(kFuncao, [nome, &resultado] {
        return QString::fromUtf8(nome) + QLatin1String(". RETORNO:") + resultado;
    });
}

bool Impressora::conexaoFechada() const {
    return !m_conexao || !m_conexao->aberta();
}

int Impressora::escreve(const QByteArray& bytes, QDeadlineTimer prazo) {
    const Operacao operacao(*this);
    if (!m_escreverLer)
        return kFechada;
    return m_escreverLer->escrever(bytes, prazo);
}

int Impressora::falhaDeEscrita() const {
    return m_escreverLer ? m_escreverLer->falha() : 0;
}

// A failed write wins over everything else. Otherwise a positive m_lastResult, such as 12 bytes
// written, is logged and returned as 0, while 0 or a negative value is returned with no result
// line.
int Impressora::finaliza(const char* nome) {
    if (const int falha = falhaDeEscrita())
        return falha;
    if (m_lastResult > 0) {
        logRetorno(nome, 0);
        return 0;
    }
    return m_lastResult;
}

bool Impressora::inicia(const char* nome, const QStringList& argumentos) {
    logParametros(nome, argumentos);
    // Preset so that a command which stops before writing leaves the general failure in
    // lastResult.
    m_lastResult = kFalhaGeral;
    return !conexaoFechada();
}

int Impressora::comandoComParametros(const QByteArray& comando, const QByteArray& parametros) {
    // Only the parameter write sets the result; after a failed entry write, escreve sends nothing
    // more, and finaliza reports that failure.
    escreve(comando);
    m_lastResult = escreve(parametros);
    return m_lastResult;
}

int Impressora::comandoSimples(const char* nome, const QByteArray& comando) {
    const Operacao operacao(*this);
    if (!inicia(nome, {}))
        return kFechada;
    m_lastResult = escreve(comando);
    return finaliza(nome);
}

int Impressora::AbreConexaoImpressora(int tipo, const char* modelo, const char* conexao, int parametro) {
    static const char* const kNome = "AbreConexaoImpressora";
    const QString comoEscrito = textoLog(conexao);
    const QString nomeModelo = textoLog(modelo).toUpper();
    logParametros(kNome, {textoLog(tipo), nomeModelo, comoEscrito.toUpper(), textoLog(parametro)});
    // The checks run in this order: an open link gives -6, a type outside kUsb..kTcp gives -2, and
    // an unknown model name gives -3.
    if (m_conexao && !conexaoFechada()) {
        logRetorno(kNome, -6);
        return -6;
    }
    if (tipo < Conexao::kUsb || tipo > Conexao::kTcp) {
        logRetorno(kNome, -2);
        return -2;
    }
    const ModeloImpressora* row = modeloPorNome(nomeModelo);
    if (!row) {
        logRetorno(kNome, -3);
        return -3;
    }
    m_modelId = row->id;
    m_lastResult = kFalhaGeral;
    if (tipo == Conexao::kSerial && !baudAceito(parametro))
        return -11;
    // The old writer holds a raw pointer to the old Conexao, so it must go before the connection
    // is replaced. The link is opened with the connection text as written, not the upper-cased
    // form that was logged.
    m_escreverLer.reset();
    m_conexao = std::make_unique<Conexao>();
    m_conexao->defineTipo(tipo);
    m_lastResult = m_conexao->abre(comoEscrito, nomeModelo, parametro);
    if (m_lastResult == 0)
        m_escreverLer = std::make_unique<EscreverLer>(m_conexao.get());
    logRetorno(kNome, m_lastResult);
    return m_lastResult;
}

int Impressora::FechaConexaoImpressora() {
    static const char* const kNome = "FechaConexaoImpressora";
    logParametros(kNome, {});
    if (conexaoFechada())
        return kFechada;
    // The writer is released before the connection for the same pointer reason. A link that is
    // already closed returns -4 with no result line.
    m_lastResult = m_conexao->fecha();
    m_escreverLer.reset();
    m_conexao.reset();
    logRetorno(kNome, m_lastResult);
    return m_lastResult;
}

char* Impressora::GetVersaoDLL() {
    return novoTexto(QByteArray(kVersao));
}

char* Impressora::textoDoCodigo(int codigo) {
    return novoTexto(QByteArray::number(codigo));
}

} // namespace orn
