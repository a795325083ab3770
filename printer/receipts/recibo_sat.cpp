// The receipt (extrato) of a CF-e SAT sale, printed from the document the SAT device returned.
#include "printer/core/comandos.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"
#include "printer/receipts/blocos_recibo.h"
#include "printer/receipts/cfe_sat.h"
#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace {

// Bit of the low 16 bits of ImprimeXMLSAT's parametro that sends the issuer block through
// DocumentoXML::cabecalhoModoPagina instead of printing it as plain centred text.
constexpr int kCabecalhoModoPagina = 0x1;
// Bit that leaves out the item table, header and separator included; the two line feeds before the
// totals still print.
constexpr int kSemItens = 0x2;
// Bit that adds the "=TESTE=" banner under the receipt title.
constexpr int kBannerTeste = 0x4;
// The page-mode header's text area holds this much; the rest prints below it.
constexpr int kCabecalhoNaPagina = 156;
// Model id for which ImprimeXMLSAT passes 0 to setCondensedColumns; every other model gets 1.
constexpr int kModeloGH500 = 9;

// The header row matches the condensed width: exactly 64 columns gets the spaced form, and any
// other width gets the compact one.
QString cabecalhoItensSAT(const Impressora& impressora) {
    if (impressora.modelo().columnsCondensed == 64)
        return QStringLiteral("#| COD | DESC | QTD | UN | VL UN R$ | (VL TR R$)* | VL   ITEM R$");
    return QStringLiteral("#| COD | DESC | QTD | UN |VL UN R$|(VL TR R$)|VL ITEM R$");
}

// A label and a value at the right edge of `largura` columns.
QString rotuloEValor(const QString& rotulo, const QString& valor, int largura) {
    // leftJustified pads the label with blanks to largura minus the value's length and never cuts
    // it. For example, "TOTAL R$" and "12,50" at 48 columns give 43 characters of label and then
    // the value, 48 in all. A label longer than that room keeps its full length, so the line grows
    // past largura.
    return rotulo.leftJustified(largura - valor.size(), QLatin1Char(' ')) + valor;
}

// Holds references to the printer and the document, so it must not outlive either; ImprimeXMLSAT
// builds it as a temporary and prints at once.
class ReciboSAT {
public:
    ReciboSAT(Impressora& impressora, const CFeSAT& cfe, int flags)
        : m_impressora(impressora), m_cfe(cfe), m_flags(flags),
          m_colunas(impressora.modelo().columnsCondensed) {}

    // Sections print in this order, top to bottom of the paper; each one ends with its own
    // separator or line feeds.
    void imprime() {
        cabecalho();
        consumidor();
        if (!(m_flags & kSemItens))
            itens();
        m_impressora.AvancaPapel(2);
        totais();
        observacoes();
        rodape();
    }

private:
    void texto(const QString& texto, int alinhamento, int estilo) {
        orn::imprime(m_impressora, texto, alinhamento, estilo);
    }
    void avanca(int linhas) { m_impressora.AvancaPapel(linhas); }

    void cabecalho() {
        const QString emitente =
            m_cfe.xFant() + QLatin1Char('\n') + m_cfe.xNome() + QLatin1Char('\n') + m_cfe.endereco();
        if (m_flags & kCabecalhoModoPagina) {
            // The page-mode header takes only the first kCabecalhoNaPagina characters, newlines
            // included. A 200-character block therefore sends characters 156 to 199 to the
            // left-aligned text below.
            DocumentoXML::cabecalhoModoPagina(emitente, 1, m_impressora);
            if (emitente.size() > kCabecalhoNaPagina) {
                texto(emitente.mid(kCabecalhoNaPagina), 0, 1);
                avanca(1);
            }
        } else {
            // Without page mode the whole block prints at alignment 1, followed by two line feeds.
            texto(emitente, 1, 1);
            avanca(2);
        }
        QString inscricoes =
            QStringLiteral("CNPJ ") + m_cfe.cnpjEmitente() + QStringLiteral(" IE ") + m_cfe.IE();
        // The IM part is left out entirely when IM is empty; CNPJ and IE always print.
        if (!m_cfe.IM().isEmpty())
            inscricoes += QStringLiteral(" IM ") + m_cfe.IM();
        texto(inscricoes, 1, 1);
        avanca(1);
        imprimeSeparador(m_impressora);
        texto(QStringLiteral("Extrato No. ") + m_cfe.nCFe(), 1, 8);
        avanca(1);
        texto(QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT"), 1, 8);
        avanca(1);
        if (m_flags & kBannerTeste) {
            // Each arrow line is 48 characters with its own newline, whatever m_colunas is.
            const QString setas = QString(48, QLatin1Char('>')) + QLatin1Char('\n');
            texto(QStringLiteral("=TESTE=\n") + setas + setas + setas, 1, 8);
        }
        imprimeSeparador(m_impressora);
    }

    void consumidor() {
        // This line prints even when the consumer's CPF/CNPJ is empty; only the name line is
        // optional.
        texto(QStringLiteral("CPF/CNPJ do Consumidor: ") + m_cfe.cpfCnpjConsumidor(), 0, 1);
        avanca(1);
        if (!m_cfe.nomeConsumidor().isEmpty()) {
            texto(QStringLiteral("Razão Social/Nome: ") + m_cfe.nomeConsumidor(), 0, 1);
            avanca(1);
        }
        imprimeSeparador(m_impressora);
    }

    // Each item fills whole rows, so the lines are joined without line feeds and the printer's
    // own wrapping starts every item on a new row.
    void itens() {
        texto(cabecalhoItensSAT(m_impressora), 1, 1);
        avanca(1);
        imprimeSeparador(m_impressora);
        QString linhas;
        for (const ItemSAT& item : m_cfe.itens())
            linhas += CFeSAT::linhaItem(item, m_impressora.modelo().columns, m_colunas);
        texto(linhas, 0, 1);
    }

    void totais() {
        texto(rotuloEValor(QStringLiteral("TOTAL R$"), m_cfe.vCFe(), m_colunas), 0, 1);
        avanca(1);
        for (const Pagamento& pagamento : m_cfe.pagamentos()) {
            // The amount is first written with a decimal point, then passed through
            // DocumentoXML::formataValor.
            const QString valor = DocumentoXML::formataValor(textofiscal::valorComPonto(pagamento.valor()));
            // The value is right-justified into whatever the description leaves of m_colunas; a
            // description that fills the row leaves the value unpadded after it.
            texto(pagamento.descricao() + valor.rightJustified(m_colunas - pagamento.descricao().size()), 0,
                  1);
            avanca(1);
        }
        // Unlike TOTAL, the change line prints at alignment 1.
        texto(rotuloEValor(QStringLiteral("Troco R$"), m_cfe.vTroco(), m_colunas), 1, 1);
        avanca(1);
    }

    void observacoes() {
        if (!m_cfe.xTexto().isEmpty())
            texto(m_cfe.xTexto(), 0, 1);
        // This line feed is taken even when xTexto is empty, so the separator always has a blank
        // line above it.
        avanca(1);
        imprimeSeparador(m_impressora);
        texto(QStringLiteral("OBSERVAÇÕES DO CONTRIBUINTE"), 0, 1);
        avanca(1);
        if (!m_cfe.infCpl().isEmpty()) {
            texto(m_cfe.infCpl(), 0, 1);
            avanca(1);
        }
        avanca(1);
        // The newline inside the string ends this line, so no avanca follows.
        texto(QStringLiteral("*Valor aproximado dos tributos do item\n"), 0, 1);
        // This line keeps 64 columns on every model.
        texto(rotuloEValor(QStringLiteral("Valor aproximando dos tributos deste cupom R$"),
                           m_cfe.vCFeLei12741(), 64) +
                  QStringLiteral("(conforme Lei Fed. 12.741/2012)\n"),
              0, 1);
        imprimeSeparador(m_impressora);
    }

    void rodape() {
        // The CMD_NEGRITO_ON bytes sit between the label and the serial number, so the command
        // acts only from the serial onward.
        texto(QStringLiteral("SAT No. ") + QString::fromLatin1(CMD_NEGRITO_ON) + m_cfe.nserieSAT(), 1, 0);
        avanca(1);
        texto(QString::fromUtf8(DocumentoXML::formataDataHora(m_cfe.dataHora())), 1, 0);
        avanca(1);
        imprimeBlocoChave(m_impressora, m_cfe.chave(), 9);
        // The QR payload is five fields joined by '|': key, date and time, total, consumer
        // document and QR signature. An empty consumer document leaves two bars side by side.
        const QString qr = m_cfe.chave() + QLatin1Char('|') + m_cfe.dataHora() + QLatin1Char('|') +
                           m_cfe.vCFe() + QLatin1Char('|') + m_cfe.cpfCnpjConsumidor() + QLatin1Char('|') +
                           m_cfe.assinaturaQRCODE();
        // The UTF-8 buffer from toUtf8() lives until the end of this full expression, so constData
        // stays valid for the whole call.
        m_impressora.ImpressaoQRCode(qr.toUtf8().constData(), 5, 1);
        avanca(1);
        texto(QStringLiteral(
                  "Consulte o QR Code pelo aplicativo De olho na nota, disponível na AppStore (Apple) e "
                  "PlayStore (Android)"),
              1, 9);
        avanca(1);
    }

    Impressora& m_impressora;
    const CFeSAT& m_cfe;
    // Only bits 0x1, 0x2 and 0x4 are read.
    const int m_flags;
    // The condensed column count is read once, at construction, and used for every alignment in
    // the receipt.
    const int m_colunas;
};

} // namespace

// Returns kFechada when the connection is closed, and a nonzero write-failure code if any write
// failed; both skip logRetorno. Otherwise it returns 0.
int Impressora::ImprimeXMLSAT(const char* xml, int parametro) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImprimeXMLSAT";
    const EscopoLog escopo;
    // The same text is logged and then parsed as the CF-e.
    const QString texto = textoLog(xml);
    logParametros(kNome, {texto});
    // Invalid UTF-8 reaches the document as replacement characters.
    CFeSAT cfe(texto.toUtf8());
    // The document is built before this check, but nothing is parsed or printed when the
    // connection is closed.
    if (conexaoFechada())
        return kFechada;
    // The column mode is set before the printer is initialized and before the receipt reads the
    // column count.
    setCondensedColumns(modelId() == kModeloGH500 ? 0 : 1);
    cfe.parseAll();
    InicializaImpressora();
    // Only the low 16 bits of parametro become receipt flags.
    ReciboSAT(*this, cfe, parametro & 0xFFFF).imprime();
    if (const int falha = falhaDeEscrita())
        return falha;
    logRetorno(kNome, 0);
    return 0;
}

} // namespace orn
