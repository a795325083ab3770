// The auxiliary receipt (DANFE) of an NFC-e: issuer, items, totals, payments, consultation
// text, the consumer block beside its QR code, taxes and notes; in contingency, two copies.
#include "printer/core/comandos.h"
#include "printer/core/grava_log.h"
#include "printer/core/impressora.h"
#include "printer/core/modelo_impressora.h"
#include "printer/receipts/blocos_recibo.h"
#include "printer/receipts/nfce.h"
#include "printer/receipts/texto_fiscal.h"

#include <cstring>

namespace orn {

namespace {

// Bits of parametro: 0x1 skips the item table, 0x8 sends the header through cabecalhoModoPagina,
// 0x10 adds the homologation notice, 0x40 prints separator lines, 0x200 keeps a contingency
// receipt to one copy.
constexpr int kSemItens = 0x1;
constexpr int kCabecalhoModoPagina = 0x8;
constexpr int kHomologacao = 0x10;
constexpr int kSeparadores = 0x40;
constexpr int kUmaViaEmContingencia = 0x200;
// Flags are compared as unsigned, so a negative parametro is also above this and refused.
constexpr unsigned kMaiorFlag = 0xFFFF;

constexpr int kFlagsInvalidos = -104;
constexpr int kSemVersao = -102;
constexpr int kVersaoRecusada = -101;
constexpr int kSemTipoEmissao = -103;

// Model id that always prints the consumer block and the QR code in standard mode.
constexpr int kModeloQrPadrao = 3;
// Model id whose page-mode Y low byte comes from the QR text's length instead of the model table.
constexpr int kModeloPosicaoPeloQr = 2;
// A consumer line longer than this leaves no room for the QR code beside it.
constexpr int kMaiorConsumidorNaPagina = 119;

const QString kTitulo = QStringLiteral("Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica");

// Turns a double back into the XML's point form, then formats it like amounts read as text.
QString dinheiro(double valor) {
    return DocumentoXML::formataValor(textofiscal::valorComPonto(valor));
}

// x, a zero y, width and height as low/high byte pairs after the area command; e.g. a height of
// 300 goes as 44 then 1.
QByteArray areaImpressao(int x, int largura, int altura) {
    const char bytes[] = {static_cast<char>(x & 0xFF),
                          static_cast<char>(x >> 8),
                          0,
                          0,
                          static_cast<char>(largura & 0xFF),
                          static_cast<char>(largura >> 8),
                          static_cast<char>(altura & 0xFF),
                          static_cast<char>((altura >> 8) & 0xFF)};
    return CMD_AREA_IMPRESSAO + QByteArray(bytes, sizeof bytes);
}

// The consumer and number lines beside (or above) the QR code.
struct BlocoConsumidor {
    QString identificacao;
    QString nome;
    QString endereco;
    QString numero;
    QString serie;
    QString emissao;
    QString protocolo;
    QString autorizacao;
};

// The identification uses the first present of CPF, CNPJ and foreign id; name and address get
// their " - " only when present, and the series is padded to three digits, "1" becoming "001".
BlocoConsumidor blocoConsumidor(const NFCe& nfce) {
    BlocoConsumidor bloco;
    bloco.identificacao = QStringLiteral("CONSUMIDOR");
    if (!nfce.destCPF().isEmpty())
        bloco.identificacao += QStringLiteral(" - CPF: ") + nfce.destCPF();
    else if (!nfce.destCNPJ().isEmpty())
        bloco.identificacao += QStringLiteral(" - CNPJ: ") + nfce.destCNPJ();
    else if (!nfce.idEstrangeiro().isEmpty())
        bloco.identificacao += QStringLiteral(" Id. Estrangeiro: ") + nfce.idEstrangeiro();
    else
        bloco.identificacao += QStringLiteral(" NÃO IDENTIFICADO");
    if (!nfce.destNome().isEmpty())
        bloco.nome = QStringLiteral(" - ") + nfce.destNome();
    if (!nfce.destEndereco().isEmpty())
        bloco.endereco = QStringLiteral(" - ") + nfce.destEndereco();
    bloco.numero = QStringLiteral("NFC-e No ") + nfce.nNF();
    bloco.serie = QStringLiteral("Série ") + nfce.serie().rightJustified(3, QLatin1Char('0'));
    bloco.emissao = nfce.dhEmi();
    bloco.protocolo = nfce.nProt();
    bloco.autorizacao = nfce.dhRecbto();
    return bloco;
}

// One copy of the receipt, printed from its own copy of the parsed document.
class ReciboNFCe {
public:
    ReciboNFCe(Impressora& impressora, const NFCe& nfce, int idCSC, const QByteArray& csc, int tipoEmissao,
               int flags)
        : m_impressora(impressora), m_nfce(nfce), m_idCSC(idCSC), m_csc(csc), m_tipoEmissao(tipoEmissao),
          m_flags(flags), m_colunas(impressora.modelo().columnsCondensed) {}

    void imprime() {
        // Each copy starts by setting the condensed columns to 0.
        m_impressora.setCondensedColumns(0);
        cabecalho();
        if (emContingencia())
            faixaContingencia();
        avanca(1);
        if (!(m_flags & kSemItens))
            itens();
        separador(kSeparadores);
        totais();
        pagamentos();
        avanca(1);
        separador(kSeparadores);
        consulta();
        blocoQrCode();
        tributosENotas();
    }

private:
    // Any tpEmis above 1 prints the contingency band and the copy captions instead of the
    // protocol.
    bool emContingencia() const { return m_tipoEmissao > 1; }
    void texto(const QString& texto, int alinhamento, int estilo) {
        orn::imprime(m_impressora, texto, alinhamento, estilo);
    }
    void avanca(int linhas) { m_impressora.AvancaPapel(linhas); }
    void bruto(const QByteArray& bytes) { m_impressora.escreve(bytes); }
    void brutoLatin1(const QString& texto) { bruto(texto.toLatin1()); }
    // The model's code table, sent as a one-character text: a table 0 sends no byte.
    void tabelaCaracteres() {
        const int tabela = m_impressora.modelo().codeTable;
        bruto(CMD_TABELA_CARACTERES +
              (tabela != 0 ? QByteArray(1, static_cast<char>(tabela)) : QByteArray()));
    }
    // With the flag of the separators, a separator line and a feed.
    void separador(int flag) {
        if (m_flags & flag) {
            imprimeSeparador(m_impressora);
            avanca(1);
        }
    }

    void cabecalho() {
        const QString emitente = m_nfce.cabecalhoEmitente(m_flags) + kTitulo;
        if (m_flags & kCabecalhoModoPagina) {
            DocumentoXML::cabecalhoModoPagina(emitente, 2, m_impressora);
            avanca(1);
            texto(kTitulo, 1, 1);
        } else {
            texto(emitente, 1, 1);
        }
        avanca(1);
        // Unlike separador, no feed follows this separator.
        if (m_flags & kSeparadores)
            imprimeSeparador(m_impressora);
    }

    // Each text stands between two bars of reversed blanks: 48 columns in font A, then 64 in
    // font B. Reverse printing ends with the next printer reset.
    void faixaContingencia() {
        avanca(2);
        m_impressora.InicializaImpressora();
        m_impressora.DefinePosicao(1);
        bruto(CMD_ESPACAMENTO_40);
        tabelaCaracteres();
        bruto(CMD_REVERSO_ON);
        bruto(QByteArray(11, ' '));
        bruto(CMD_REVERSO_OFF);
        bruto(CMD_NEGRITO_ON);
        // Latin-1 makes "Ê" one byte, so this row is 11 + 25 + 12 = 48 columns; the second row is
        // 15 + 33 + 16 = 64.
        brutoLatin1(QStringLiteral(" EMITIDA EM CONTINGÊNCIA "));
        bruto(CMD_NEGRITO_OFF);
        bruto(CMD_REVERSO_ON);
        bruto(QByteArray(12, ' '));
        avanca(1);
        bruto(CMD_FONTE_B);
        bruto(QByteArray(15, ' '));
        bruto(CMD_REVERSO_OFF);
        brutoLatin1(QStringLiteral("      Pendente de autorização    "));
        bruto(CMD_REVERSO_ON);
        bruto(QByteArray(16, ' '));
        bruto(CMD_FONTE_A);
        avanca(1);
    }

    // Lines joined without line feeds: each fills its row, so every item starts a new one.
    void itens() {
        // Header and lines use the same flags and m_colunas, so their columns match.
        texto(NFCe::cabecalhoItens(m_flags, m_colunas), 0, 9);
        avanca(1);
        separador(kSeparadores);
        QString linhas;
        for (const ItemNFCe& item : m_nfce.itens())
            linhas += NFCe::linhaItem(item, m_flags, m_colunas);
        // The printer is reset before the joined item lines, which print left-aligned in style 1.
        m_impressora.InicializaImpressora();
        texto(linhas, 0, 1);
        avanca(1);
    }

    void linhaValor(const QString& rotulo, const QString& valor, int largura, int estilo = 1) {
        texto(rotulo + valor.rightJustified(largura), 0, estilo);
        avanca(1);
    }

    void totais() {
        // The count of item entries, right-aligned so the line fills m_colunas.
        const QString quantidade = QString::number(m_nfce.itens().size());
        texto(QStringLiteral("Qtde. total de itens").leftJustified(m_colunas - quantidade.size()) +
                  quantidade,
              0, 1);
        avanca(1);
        const double desconto = m_nfce.vDesc().toDouble();
        const double acrescimos =
            m_nfce.vFrete().toDouble() + m_nfce.vSeg().toDouble() + m_nfce.vOutro().toDouble();
        // Valor total is the amount before additions and discount: vNF 95.00 with 5.00 freight and
        // a 10.00 discount prints 100.00; the line appears only when either is above zero.
        if (acrescimos > 0 || desconto > 0)
            linhaValor(QStringLiteral("Valor total R$"),
                       dinheiro(m_nfce.vNF().toDouble() - acrescimos + desconto), m_colunas - 14);
        if (acrescimos > 0)
            linhaValor(QStringLiteral("Acréscimos R$"), dinheiro(acrescimos), m_colunas - 14);
        if (desconto > 0)
            linhaValor(QStringLiteral("Desconto R$"), dinheiro(desconto), m_colunas - 11);
        linhaValor(QStringLiteral("Valor a Pagar R$:"), DocumentoXML::formataValor(m_nfce.vNF()),
                   m_colunas - 17, 9);
    }

    void pagamentos() {
        texto(QStringLiteral("FORMA DE PAGAMENTO").leftJustified(m_colunas - 13) +
                  QStringLiteral("VALOR PAGO R$"),
              0, 1);
        avanca(1);
        tabelaCaracteres();
        // Each amount is right-justified in the columns the method's name leaves, so the line
        // fills the row.
        for (const Pagamento& pagamento : m_nfce.pagamentos())
            linhaValor(pagamento.descricao(), dinheiro(pagamento.valor()),
                       m_colunas - pagamento.descricao().size());
        // Change is printed only when vTroco is present in the XML.
        if (!m_nfce.vTroco().isEmpty())
            texto(QStringLiteral("Troco R$") +
                      DocumentoXML::formataValor(m_nfce.vTroco()).rightJustified(m_colunas - 8),
                  0, 1);
    }

    void consulta() {
        if (m_flags & kHomologacao) {
            texto(QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO\nSEM VALOR FISCAL"), 1, 8);
            avanca(1);
        }
        texto(QStringLiteral("Consulte pela Chave de Acesso em\n"), 1, 8);
        // textoConsulta already holds the address, a line feed and the grouped key.
        texto(m_nfce.textoConsulta() + QLatin1Char('\n'), 1, 1);
        texto(textofiscal::emGruposDeQuatro(m_nfce.nNF()), 1, 1);
        m_impressora.InicializaImpressora();
        avanca(1);
    }

    // In page mode the QR code takes the left area and the consumer block the right one; in
    // standard mode the block comes first, centred, and the QR code below it.
    void blocoQrCode() {
        const BlocoConsumidor bloco = blocoConsumidor(m_nfce);
        // Page mode needs an identification of at most kMaiorConsumidorNaPagina characters and a
        // model other than kModeloQrPadrao.
        const bool modoPagina = bloco.identificacao.size() <= kMaiorConsumidorNaPagina &&
                                m_impressora.modelId() != kModeloQrPadrao;
        // Built once: page mode prints it in abrePagina before the text, standard mode after the
        // text.
        const QString qr = m_nfce.conteudoQRCode(m_idCSC, m_csc);
        if (modoPagina)
            abrePagina(qr);
        else
            m_impressora.DefinePosicao(1);
        textoConsumidor(bloco, modoPagina);
        if (modoPagina) {
            bruto(CMD_IMPRIME_PAGINA_PADRAO);
        } else {
            avanca(1);
            m_impressora.ImpressaoQRCode(qr.toUtf8().constData(), 4, 1);
            avanca(1);
        }
    }

    void abrePagina(const QString& qr) {
        // The page height grows with the QR text's length modulo 256: a 300-character text gives
        // 256 + 44.
        const int extra = qr.size() & 0xFF;
        bruto(CMD_MODO_PAGINA);
        // Left area from x 0, 225 wide, for the QR code; the right area, from x 225 and 366 wide,
        // takes the consumer text.
        bruto(areaImpressao(0, 225, 256 + extra));
        bruto(CMD_CANCELA_PAGINA);
        bruto(CMD_DIRECAO[0]);
        const ModeloImpressora& modelo = m_impressora.modelo();
        // For model kModeloPosicaoPeloQr a 300-character QR text gives (300 - 25) & 0xFF = 19.
        const int yBaixo =
            m_impressora.modelId() == kModeloPosicaoPeloQr ? ((qr.size() - 25) & 0xFF) : modelo.pageModeYLow;
        m_impressora.posicaoModoPagina(0, 0, yBaixo, modelo.pageModeYHigh);
        m_impressora.ImpressaoQRCode(qr.toUtf8().constData(), 4, 2);
        bruto(areaImpressao(225, 366, 256 + extra));
        // The same position call as for the QR code, now with 50 as the Y low byte and 0 as the
        // high one.
        m_impressora.posicaoModoPagina(0, 0, 50, 0);
    }

    void textoConsumidor(const BlocoConsumidor& bloco, bool modoPagina) {
        bruto(CMD_FONTE_B);
        bruto(CMD_NEGRITO_ON);
        tabelaCaracteres();
        brutoLatin1(bloco.identificacao);
        // A short identification ends its row; one of 40 characters or more runs straight into the
        // name.
        if (bloco.identificacao.size() < 40)
            bruto(QByteArrayLiteral("\n"));
        bruto(CMD_NEGRITO_OFF);
        if (!bloco.nome.isEmpty())
            brutoLatin1(bloco.nome);
        if (!bloco.endereco.isEmpty())
            brutoLatin1(bloco.endereco);
        bruto(CMD_NEGRITO_ON);
        brutoLatin1(QLatin1Char('\n') + bloco.numero);
        brutoLatin1(QLatin1Char(' ') + bloco.serie);
        // In page mode the emission date-time gets a row of its own; in standard mode it follows
        // the series after a blank.
        bruto(modoPagina ? QByteArrayLiteral("\n") : QByteArrayLiteral(" "));
        bruto(DocumentoXML::formataDataHora(bloco.emissao));
        if (emContingencia())
            viaContingencia();
        else
            protocolo(bloco);
    }

    void protocolo(const BlocoConsumidor& bloco) {
        QString protocolo = bloco.protocolo;
        // insereEm is called at 3 and then at 14, and the result prints in regular weight after
        // its bold label.
        textofiscal::insereEm(protocolo, 3, QStringLiteral(" "));
        textofiscal::insereEm(protocolo, 14, QStringLiteral(" "));
        bruto(QByteArrayLiteral("\nProtocolo de aut.: "));
        bruto(CMD_NEGRITO_OFF);
        brutoLatin1(protocolo);
        bruto(CMD_NEGRITO_ON);
        bruto(QByteArrayLiteral("\nData de aut.: "));
        bruto(CMD_NEGRITO_OFF);
        bruto(DocumentoXML::formataDataHora(bloco.autorizacao));
    }

    // The copies alternate their caption through the printer object's copy flag.
    void viaContingencia() {
        // The first copy of a pair finds the flag false and sets it; the second clears it again.
        if (!m_impressora.copyFlag()) {
            bruto(QByteArrayLiteral(" Via consumidor\n"));
            m_impressora.setCopyFlag(true);
        } else {
            bruto(QByteArrayLiteral(" Via estabelecimento"));
            m_impressora.setCopyFlag(false);
        }
        tabelaCaracteres();
        bruto(CMD_FONTE_A);
        bruto(CMD_NEGRITO_ON);
        brutoLatin1(QStringLiteral("EMITIDA EM CONTINGÊNCIA "));
        bruto(CMD_NEGRITO_OFF);
        avanca(1);
        bruto(CMD_FONTE_B);
        brutoLatin1(QStringLiteral("Pendente de autorização"));
        bruto(CMD_FONTE_A);
        avanca(1);
    }

    void tributosENotas() {
        m_impressora.InicializaImpressora();
        m_impressora.DefinePosicao(1);
        bruto(CMD_FONTE_B);
        // vTotTrib prints as written in the XML, in font B.
        bruto((QStringLiteral("Tributos Totais Incidentes(Lei Federal 12.741/2012): R$") + m_nfce.vTotTrib())
                  .toUtf8());
        avanca(1);
        m_impressora.InicializaImpressora();
        separador(kSeparadores);
        // Only infCpl is printed here, centred and only when present.
        if (!m_nfce.infCpl().isEmpty()) {
            texto(m_nfce.infCpl(), 1, 1);
            avanca(1);
        }
    }

    Impressora& m_impressora;
    const NFCe m_nfce;
    const int m_idCSC;
    // A reference: the caller's CSC array must outlive the receipt.
    const QByteArray& m_csc;
    const int m_tipoEmissao;
    const int m_flags;
    const int m_colunas;
};

} // namespace

// The document is built before the connection check; flags, versao, tpEmis and QR size are all
// checked before any receipt text is sent, so a refused document prints nothing.
int Impressora::ImprimeXMLNFCe(const char* xml, int indiceCSC, const char* csc, int parametro) {
    const Operacao operacao(*this);
    static const char* const kNome = "ImprimeXMLNFCe";
    const EscopoLog escopo;
    // The CSC is a secret of the taxpayer: it never reaches the log.
    logParametrosAdiados(kNome, [xml, indiceCSC] { return QStringList{textoLog(xml), textoLog(indiceCSC)}; });
    setLineSpacing(0);
    // The document is parsed from the caller's text in place; nothing keeps it afterwards.
    NFCe nfce(QByteArray::fromRawData(xml ? xml : "", xml ? static_cast<int>(std::strlen(xml)) : 0));
    if (conexaoFechada())
        return kFechada;
    if (static_cast<unsigned>(parametro) > kMaiorFlag)
        return kFlagsInvalidos;
    nfce.parseAll();
    // versao is read after parseAll and must be one listed in VERSOES_NFCE.
    const QString versao = nfce.lerAtributo(QStringLiteral("nfeProc|NFe|infNFe|versao"));
    if (versao.isEmpty())
        return kSemVersao;
    if (!VERSOES_NFCE.contains(versao))
        return kVersaoRecusada;
    // When step 3 ends the reading, tpEmis stays empty and the call answers kSemTipoEmissao.
    const int tipoEmissao = nfce.tpEmis().isEmpty() ? 0 : textofiscal::inteiroC(nfce.tpEmis());
    if (tipoEmissao == 0)
        return kSemTipoEmissao;
    const QByteArray codigoSeguranca(csc ? csc : "");
    // The QR text is built here only for its size; each copy builds it again.
    if (nfce.conteudoQRCode(indiceCSC, codigoSeguranca).toUtf8().size() > kMaiorQrCode)
        return kQrTamanhoInvalido;
    ReciboNFCe(*this, nfce, indiceCSC, codigoSeguranca, tipoEmissao, parametro).imprime();
    // Contingency prints a second copy after a cut unless flag 0x200 is set or the first copy's
    // writes failed.
    if (tipoEmissao > 1 && !(parametro & kUmaViaEmContingencia) && !falhaDeEscrita()) {
        Corte(5);
        ReciboNFCe(*this, nfce, indiceCSC, codigoSeguranca, tipoEmissao, parametro).imprime();
    }
    if (const int falha = falhaDeEscrita())
        return falha;
    logRetorno(kNome, 0);
    return 0;
}

} // namespace orn
