// The receipt of a CF-e SAT cancellation: the cancelled sale's data and the cancellation's own,
// each with its key, barcode and QR code.
#include "printer/core/comandos.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"
#include "printer/receipts/blocos_recibo.h"
#include "printer/receipts/cfe_cancelamento.h"

namespace orn {

namespace {

// Bit of parametro that prints the issuer through cabecalhoModoPagina instead of as centred text
// followed by two feeds.
constexpr int kCabecalhoModoPagina = 0x1;
// Returned when the sale's QR signature does not have kTamanhoAssinatura characters.
constexpr int kAssinaturaInvalida = -91;
// The QR signature of a CF-e is always this long.
constexpr int kTamanhoAssinatura = 344;
// Model id for which the condensed-columns setting is 0 instead of 1.
constexpr int kModeloGH500 = 9;

// Prints one cancellation receipt in the order of imprime; it keeps references to the printer and
// the parsed document, so both must outlive it.
class ReciboCancelamento {
public:
    ReciboCancelamento(Impressora& impressora, const CFeCancelamento& canc, const QString& assinaturaVenda,
                       int flags)
        : m_impressora(impressora), m_canc(canc), m_assinaturaVenda(assinaturaVenda), m_flags(flags) {}

    void imprime() {
        cabecalho();
        vendaCancelada();
        imprimeSeparador(m_impressora);
        cancelamento();
        texto(QStringLiteral("Consulte o QR Code pelo aplicativo \"De olho na nota\", \ndisponível na "
                             "AppStore(Apple) e PlayStore(Android)"),
              1, 9);
        avanca(1);
    }

private:
    void texto(const QString& texto, int alinhamento, int estilo) {
        orn::imprime(m_impressora, texto, alinhamento, estilo);
    }
    void avanca(int linhas) { m_impressora.AvancaPapel(linhas); }

    void cabecalho() {
        if (!m_canc.xFant().isEmpty())
            texto(m_canc.xFant(), 1, 1);
        avanca(1);
        const QString emitente = m_canc.xNome() + QLatin1Char('\n') + m_canc.endereco();
        if (m_flags & kCabecalhoModoPagina) {
            DocumentoXML::cabecalhoModoPagina(emitente, 1, m_impressora);
        } else {
            texto(emitente, 1, 1);
            avanca(2);
        }
        QString inscricoes =
            QStringLiteral("CNPJ ") + m_canc.cnpjEmitente() + QStringLiteral(" IE ") + m_canc.IE();
        if (!m_canc.IM().isEmpty())
            inscricoes += QStringLiteral(" IM ") + m_canc.IM();
        texto(inscricoes, 1, 1);
        avanca(1);
        imprimeSeparador(m_impressora);
        texto(QStringLiteral("EXtrato No. ") + m_canc.nCFe() +
                  QStringLiteral("\nCUPOM FISCAL ELETRÔNICO - SAT\nCANCELAMENTO"),
              1, 8);
        avanca(1);
        imprimeSeparador(m_impressora);
    }

    void vendaCancelada() {
        texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRÔNICO CANCELADO"), 0, 8);
        avanca(2);
        m_impressora.InicializaImpressora();
        // The emphasis command sits inside the text, so the total line after it prints in bold.
        texto(QStringLiteral("CPF/CNPJ do Consumidor: ") + m_canc.cpfCnpjConsumidor() +
                  QString::fromLatin1(CMD_NEGRITO_ON) + QStringLiteral("\nTOTAL R$ ") + m_canc.vCFe(),
              0, 1);
        avanca(2);
        serieEData(m_canc.dataHoraCancelado());
        imprimeBlocoChave(m_impressora, m_canc.chaveCancelado(), 9);
        // The cancelled sale's QR code carries the signature given by the caller; the
        // cancellation's carries the one from its own XML.
        qrCode(m_canc.chaveCancelado(), m_canc.dataHoraCancelado(), m_assinaturaVenda);
    }

    void cancelamento() {
        texto(QStringLiteral("DADOS DO CUPOM FISCAL ELETRôNICO DE CANCELAMENTO"), 1, 9);
        avanca(2);
        serieEData(m_canc.dataHora());
        imprimeBlocoChave(m_impressora, m_canc.chave(), 9);
        qrCode(m_canc.chave(), m_canc.dataHora(), m_canc.assinaturaQRCODE());
    }

    // The serial number in bold, the date below it not. The emphasis-off command ends in a
    // zero byte, which a text print cannot carry, so it goes as a write of its own.
    void serieEData(const QString& dataHora) {
        texto(QStringLiteral("SAT No. ") + QString::fromLatin1(CMD_NEGRITO_ON) + m_canc.nserieSAT() +
                  QLatin1Char('\n'),
              1, 1);
        m_impressora.escreve(CMD_NEGRITO_OFF);
        texto(QString::fromUtf8(DocumentoXML::formataDataHora(dataHora)), 1, 1);
        avanca(2);
    }

    void qrCode(const QString& chave, const QString& dataHora, const QString& assinatura) {
        m_impressora.DefinePosicao(1);
        // Key, date-time, total, consumer and signature joined by '|'; total and consumer come
        // from the cancellation document for both codes.
        const QString conteudo = chave + QLatin1Char('|') + dataHora + QLatin1Char('|') + m_canc.vCFe() +
                                 QLatin1Char('|') + m_canc.cpfCnpjConsumidor() + QLatin1Char('|') +
                                 assinatura;
        m_impressora.ImpressaoQRCode(conteudo.toUtf8().constData(), 5, 1);
    }

    Impressora& m_impressora;
    const CFeCancelamento& m_canc;
    const QString m_assinaturaVenda;
    const int m_flags;
};

} // namespace

// The parameters are logged, a closed connection answers kFechada, and the signature length is
// checked before the XML is parsed, so a refused signature prints nothing.
int Impressora::ImprimeXMLCancelamentoSAT(const char* xml, const char* assinatura, int parametro) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImprimeXMLCancelamentoSAT";
    const EscopoLog escopo;
    const QString texto = textoLog(xml);
    const QString assinaturaVenda = textoLog(assinatura);
    logParametros(kNome, {texto, assinaturaVenda});
    setLineSpacing(0);
    if (conexaoFechada())
        return kFechada;
    setCondensedColumns(modelId() == kModeloGH500 ? 0 : 1);
    // A null signature counts as empty and is refused like any other length.
    if (static_cast<int>(qstrlen(assinatura)) != kTamanhoAssinatura)
        return kAssinaturaInvalida;
    CFeCancelamento canc(texto.toUtf8());
    // parseAll's answer is not checked: the receipt prints whatever was read.
    canc.parseAll();
    ReciboCancelamento(*this, canc, assinaturaVenda, parametro).imprime();
    // A write failure is reported only after the whole receipt has been sent.
    if (const int falha = falhaDeEscrita())
        return falha;
    logRetorno(kNome, 0);
    return 0;
}

} // namespace orn
