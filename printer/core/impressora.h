#pragma once

#include "printer/core/modelo_impressora.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>
#include <memory>

namespace orn {

class ComandosVariante;
class Conexao;
class EscreverLer;

// The printer object behind every export: one connection at a time, the current model, and
// the state the commands share. Each public operation named like an export behaves, logs and
// returns exactly as that export does, so the receipts and the English family call them
// directly. Results: 0 or a positive value is success, negative values are errors (-4 closed
// connection, -44 a write the printer did not take, -9999 general failure). An operation
// stops writing at its first failed write and returns that failure. Serves one calling
// thread at a time.
class Impressora final {
public:
    static constexpr int kFechada = -4;
    static constexpr int kFalhaGeral = -9999;
    static constexpr const char* kVersao = "01.01.00";
    // The most a QR code holds (numeric data, version 40, level L); longer data gets -51.
    static constexpr int kMaiorQrCode = 7089;
    static constexpr int kQrTamanhoInvalido = -51;

    // One operation, from its entry to its result. Operations nest (a receipt runs many);
    // the outermost one starts with writes allowed again after an earlier failed write.
    // Every public operation opens one; so does a caller that makes several calls as one.
    class Operacao final {
    public:
        explicit Operacao(Impressora& impressora);
        ~Operacao();
        Q_DISABLE_COPY_MOVE(Operacao)

    private:
        Impressora& m_impressora;
    };

    // Logs the load line ("Biblioteca carregada 01.01.00", level INFO).
    Impressora();
    // Runs FechaConexaoImpressora, so an open link is closed and logged.
    ~Impressora();
    Q_DISABLE_COPY_MOVE(Impressora)

    // Connection.
    int AbreConexaoImpressora(int tipo, const char* modelo, const char* conexao, int parametro);
    int FechaConexaoImpressora();

    // Text and paper.
    int InicializaImpressora();
    int ImpressaoTexto(const char* dados, int posicao, int estilo, int tamanho);
    int DefinePosicao(int posicao);
    int EspacamentoEntreLinhas(int tamanho);
    int AvancaPapel(int linhas);
    int Corte(int linhas);

    // Barcodes and QR codes.
    int ImpressaoCodigoBarras(int tipo, const char* dados, int altura, int largura, int HRI);
    int ImpressaoQRCode(const char* dados, int tamanho, int nivelCorrecao);
    int qrCodeModelo3(const QByteArray& dados, int tamanho, char nivel);

    // Page mode.
    int ModoPagina();
    int DirecaoImpressao(int direcao);
    int DefineAreaImpressao(int x, int y, int largura, int altura);
    int PosicaoImpressaoHorizontal(int posicao);
    int PosicaoImpressaoVertical(int posicao);
    int ImprimeModoPagina();
    int LimpaBufferModoPagina();
    int ImprimeMPeRetornaPadrao();
    int ModoPadrao();
    // Both absolute positions at once; no log, no closed test, results not looked at.
    void posicaoModoPagina(int xL, int xH, int yL, int yH);

    // Drawer, buzzer, stored images, direct I/O and identification.
    int AbreGaveta(int pino, int tempoInicio, int tempoFim);
    int AbreGavetaTorvin();
    int SinalSonoro(int quantidade, int tempoInicio, int tempoFim);
    int ImprimeImagemMemoria(const char* chave, int escala);
    int DirectIO(const unsigned char* comando, int tamanhoComando, unsigned char* resposta,
                 int* tamanhoResposta);
    // A new[] text owned by the caller: the printer's answer, or a negative code in decimal.
    char* IdImpressora(int param);

    // Status; the whole call keeps within 1.5 s.
    int StatusImpressora(int param);

    // Fiscal receipts from the caller's XML.
    int ImprimeXMLSAT(const char* xml, int parametro);
    int ImprimeXMLCancelamentoSAT(const char* xml, const char* assinatura, int parametro);
    int ImprimeXMLNFCe(const char* xml, int indiceCSC, const char* csc, int parametro);

    // A new[] "01.01.00" owned by the caller; no log, no connection needed.
    static char* GetVersaoDLL();
    // A new[] text with `codigo` in decimal, owned by the caller.
    static char* textoDoCodigo(int codigo);

    // True when no link is open (none yet, closed, or dropped by the printer).
    bool conexaoFechada() const;
    // Hands `bytes` to the device writer and returns its result (bytes written when positive);
    // after a failed write in the same operation, that failure without sending anything.
    int escreve(const QByteArray& bytes, QDeadlineTimer prazo = QDeadlineTimer(QDeadlineTimer::Forever));
    // The failure of the current operation's first failed write, or 0.
    int falhaDeEscrita() const;

    // State the receipts read and change.
    int modelId() const { return m_modelId; }
    const ModeloImpressora& modelo() const;
    int condensedColumns() const { return m_condensedColumns; }
    void setCondensedColumns(int valor) { m_condensedColumns = valor; }
    int lineSpacing() const { return m_lineSpacing; }
    void setLineSpacing(int valor) { m_lineSpacing = valor; }
    bool pageMode() const { return m_pageMode; }
    bool copyFlag() const { return m_copyFlag; }
    void setCopyFlag(bool valor) { m_copyFlag = valor; }
    int lastResult() const { return m_lastResult; }

    // Log lines in the frame's format: "<nome>. PARAMETROS:<a>,<b>" and "<nome>. RETORNO:<r>".
    void logParametros(const char* nome, const QStringList& argumentos);
    // The same, its arguments converted only when the line is written (a whole document, say).
    void logParametrosAdiados(const char* nome, const std::function<QStringList()>& argumentos);
    void logRetorno(const char* nome, const QString& resultado);
    void logRetorno(const char* nome, int resultado) { logRetorno(nome, QString::number(resultado)); }

private:
    // The standard ending: a counted write above 0 gives the result line with 0 and 0;
    // otherwise that write's result without a result line.
    int finaliza(const char* nome);
    // Parameter line, closed test and -9999 in lastResult: the common start of most commands.
    bool inicia(const char* nome, const QStringList& argumentos);
    // A command with parameter bytes: the entry is not counted, the parameters are.
    int comandoComParametros(const QByteArray& comando, const QByteArray& parametros);
    int leituraTemporizada(int orcamentoMs, QDeadlineTimer prazo);
    int comandoSimples(const char* nome, const QByteArray& comando);
    int consultaStatus(int consulta, const QDeadlineTimer& prazo);
    int statusCompleto(const QDeadlineTimer& prazo);

    std::unique_ptr<Conexao> m_conexao;
    std::unique_ptr<EscreverLer> m_escreverLer;
    std::unique_ptr<ComandosVariante> m_variante;
    int m_lastResult = 0;
    int m_modelId = 0;
    int m_condensedColumns = 0;
    int m_lineSpacing = 0;
    bool m_pageMode = false;
    bool m_copyFlag = false;
    int m_readStatus = 0;
    QByteArray m_readAnswer;
    int m_operacoesAbertas = 0;
};

// Decimal text of an int and a caller's UTF-8 text (null counts as empty) for log lines.
QString textoLog(int valor);
QString textoLog(const char* texto);

} // namespace orn
