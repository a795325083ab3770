/*
 * Reads an authorised NFC-e XML into the texts its receipt prints, one field per numbered step:
 * parse maps each step to one element path and stores the text, masked or composed where needed,
 * in a member, and parseAll runs the steps from 0 until one answers false. Step 3 builds the
 * consultation text from the document's urlChave or, failing that, from the per-state table
 * through enderecoPorUF, which needs m_tpAmb read in that same step. conteudoQRCode relies on the
 * consultation text, tpEmis, dhEmi, vNF and the digest value, so it needs the reading done first.
 */
#include "printer/receipts/nfce.h"

#include "printer/core/grava_log.h"
#include "printer/receipts/enderecos_uf.h"
#include "printer/receipts/texto_fiscal.h"

#include <QCryptographicHash>

namespace orn {

namespace {

const QString kLinhaInfo = QString(25, QLatin1Char('='));
const QString kPontosInfo = QString(57, QLatin1Char('.'));

void registraInfo(const QString& texto) {
    GravaLog(kInfo, texto);
}

// The check-point lines the reading leaves in the log for the technician.
void registraEtapa(const char* etapa) {
    // Two line feeds, the bar of 25 equal signs, a line feed, then the step's name followed
    // straight by the 57 dots, e.g. "TESTE CASE2 OK.........", and a last line feed.
    registraInfo(QStringLiteral("\n\n") + kLinhaInfo + QLatin1Char('\n') + QLatin1String(etapa) +
                 kPontosInfo + QLatin1Char('\n'));
}

} // namespace

QString NFCe::texto(const char* caminho) const {
    // Paths are element names joined by '|'; e.g. "ide|nNF" reads nfeProc|NFe|infNFe|ide|nNF.
    return lerTexto(QStringLiteral("nfeProc|NFe|infNFe|") + QLatin1String(caminho));
}

// Step order matters: step 3 is the only numbered step that can answer false, and when it does
// everything from step 4 on (tpEmis, issuer, consumer, items, totals, payments, protocol, notes,
// digest) stays empty.
bool NFCe::parse(int passo) {
    switch (passo) {
    case 0:
        m_nNF = texto("ide|nNF");
        break;
    case 1:
        m_serie = texto("ide|serie");
        break;
    case 2:
        m_dhEmi = texto("ide|dhEmi");
        registraEtapa("TESTE CASE2 OK");
        break;
    case 3:
        return leConsulta();
    case 4:
        m_tpEmis = texto("ide|tpEmis");
        break;
    case 5:
        m_emitCNPJ = QStringLiteral("CNPJ ") + textofiscal::mascaraCNPJ(texto("emit|CNPJ"));
        break;
    case 6:
        m_emitNome = texto("emit|xNome");
        break;
    case 7:
        m_emitEndereco = endereco("emit|enderEmit|", true);
        break;
    case 8:
        m_emitIE = texto("emit|IE");
        break;
    case 9: {
        // An absent CNPJ leaves the member empty, which blocoConsumidor tests when it picks the
        // consumer's identification.
        const QString cnpj = texto("dest|CNPJ");
        if (!cnpj.isEmpty())
            m_destCNPJ = textofiscal::mascaraCNPJ(cnpj);
        break;
    }
    case 10: {
        const QString cpf = texto("dest|CPF");
        m_destCPF = cpf.isEmpty() ? cpf : textofiscal::mascaraCPF(cpf);
        break;
    }
    case 11:
        m_idEstrangeiro = texto("dest|idEstrangeiro");
        break;
    case 12:
        m_destEndereco = endereco("dest|enderDest|", false);
        break;
    case 13:
        m_destNome = texto("dest|xNome");
        break;
    case 14:
        m_entregaEndereco = endereco("entrega|", false);
        break;
    case 15:
        // Items are appended, so running this step twice lists each item twice.
        leItens();
        break;
    case 16:
        m_vFrete = texto("total|ICMSTot|vFrete");
        break;
    case 17:
        m_vSeg = texto("total|ICMSTot|vSeg");
        break;
    case 18:
        m_vDesc = texto("total|ICMSTot|vDesc");
        break;
    case 19:
        m_vOutro = texto("total|ICMSTot|vOutro");
        break;
    case 20:
        m_vNF = texto("total|ICMSTot|vNF");
        break;
    case 21:
        m_pagamentos =
            Pagamento::deNos(lerNos(QStringLiteral("nfeProc|NFe|infNFe|pag|detPag")), "tPag", "vPag");
        break;
    case 22:
        m_vTroco = texto("pag|vTroco");
        break;
    case 23:
        // The protocol lies under protNFe, outside infNFe, so the full path is given instead of
        // going through texto.
        m_nProt = lerTexto(QStringLiteral("nfeProc|protNFe|infProt|nProt"));
        break;
    case 24:
        m_dhRecbto = lerTexto(QStringLiteral("nfeProc|protNFe|infProt|dhRecbto"));
        break;
    case 25:
        m_infAdFisco = texto("infAdic|infAdFisco");
        break;
    case 26:
        m_infCpl = texto("infAdic|infCpl");
        break;
    case 27:
        m_vTotTrib = texto("total|ICMSTot|vTotTrib");
        break;
    case 28:
        m_digestValue = lerTexto(QStringLiteral("nfeProc|NFe|Signature|SignedInfo|Reference|DigestValue"));
        break;
    default:
        return false;
    }
    return true;
}

// passos starts at 1 and grows with each true step, so the logged number also counts the step that
// answered false: a complete reading logs 30, one stopped at step 3 logs 4.
bool NFCe::parseAll() {
    int passos = 1;
    for (int passo = 0; parse(passo); ++passo)
        ++passos;
    registraInfo(QStringLiteral("=========================TERMINO CONSTROI OBJ.......................\n"));
    registraInfo(QString::number(passos));
    return true;
}

// The consultation text: the state's address, a line feed and the access key cut into groups
// of four from its end, each group followed by a blank.
bool NFCe::leConsulta() {
    // Read before the table lookup below, because enderecoPorUF picks production or homologation
    // addresses from it.
    m_tpAmb = texto("ide|tpAmb");
    QString endereco = lerTexto(QStringLiteral("nfeProc|NFe|infNFeSupl|urlChave"));
    // The Id attribute's first three characters are skipped and the next 44, the access key, are
    // kept.
    const QString chave = lerAtributo(QStringLiteral("nfeProc|NFe|infNFe|Id")).mid(3, 44);
    const bool daTabela = endereco.isEmpty();
    if (daTabela) {
        registraInfo(chave);
        endereco = enderecoPorUF(textofiscal::digitosIniciais(chave.left(2)), 1);
        if (endereco.isEmpty()) {
            registraEtapa("TESTE CASE3 FALSE");
            return false;
        }
    }
    QString consulta = endereco + QLatin1Char('\n') + chave;
    const int tamanho = consulta.size();
    // Insertions go from the end backwards, so each index still counts from the unchanged text: a
    // 44-character key ends as 11 groups of four, each followed by a blank, 55 characters in all,
    // which conteudoQRCode takes back with right(55).
    for (int grupo = 0; grupo < 11 && tamanho - 4 * grupo >= 0; ++grupo)
        consulta.insert(tamanho - 4 * grupo, QLatin1Char(' '));
    m_textoConsulta = consulta;
    registraEtapa(daTabela ? "TESTE CASE3 OK 2" : "TESTE CASE3 OK");
    return true;
}

// The issuer's line keeps its empty parts; the consumer's and the delivery lines are trimmed.
QString NFCe::endereco(const char* bloco, bool emitente) const {
    const QString prefixo = QLatin1String(bloco);
    auto parte = [&](const char* nome) {
        return lerTexto(QStringLiteral("nfeProc|NFe|infNFe|") + prefixo + QLatin1String(nome));
    };
    const QString primeiroSeparador = emitente ? QStringLiteral(", ") : QStringLiteral(" ");
    // Separators stay even around empty parts: "Rua A", "10", no complement, "Centro", "Campinas",
    // "SP" gives "Rua A, 10  Centro Campinas SP" with two blanks. When every part is empty,
    // trimming leaves a consumer or delivery line empty, which blocoConsumidor tests; the issuer's
    // line keeps its comma and blanks.
    const QString linha = parte("xLgr") + primeiroSeparador + parte("nro") + QLatin1Char(' ') +
                          parte("xCpl") + QLatin1Char(' ') + parte("xBairro") + QLatin1Char(' ') +
                          parte("xMun") + QLatin1Char(' ') + parte("UF");
    return emitente ? linha : linha.trimmed();
}

void NFCe::leItens() {
    for (const pugi::xml_node det : lerNos(QStringLiteral("nfeProc|NFe|infNFe|det"))) {
        ItemNFCe item;
        item.leDe(det);
        item.setCEAN(textoDoFilho(det.child("prod"), "cEAN"));
        m_itens.append(item);
    }
}

QString NFCe::enderecoPorUF(int cUF, int uso) const {
    const EnderecosUF* linha = enderecosDaUF(cUF);
    if (linha == nullptr)
        return {};
    // Depends on m_tpAmb, read at step 3: a tpAmb of 1 selects the production columns, any other
    // value the homologation ones.
    const bool producao = textofiscal::digitosIniciais(m_tpAmb) == 1;
    if (uso == 1)
        return QString::fromUtf8(producao ? linha->consultaProducao : linha->consultaHomologacao);
    return QString::fromUtf8(producao ? linha->qrProducao : linha->qrHomologacao);
}

QString NFCe::conteudoQRCode(int idCSC, const QByteArray& csc) const {
    const QString proprio = lerTexto(QStringLiteral("nfeProc|NFe|infNFeSupl|qrCode"));
    if (!proprio.isEmpty())
        return proprio;
    const QString chave = m_textoConsulta.right(55).remove(QLatin1Char(' '));
    QString parametros = chave + QStringLiteral("|2|") + m_tpAmb + QLatin1Char('|');
    // Any tpEmis but "1" adds the day (characters 8 and 9 of dhEmi, as in an ISO date-time), vNF
    // as written and the digest value in hexadecimal.
    if (m_tpEmis != QLatin1String("1")) {
        parametros += m_dhEmi.mid(8, 2) + QLatin1Char('|') + m_vNF + QLatin1Char('|') +
                      QString::fromLatin1(m_digestValue.toUtf8().toHex()) + QLatin1Char('|');
    }
    parametros += QString::number(idCSC);
    // SHA-1 over the parameter text with the CSC bytes appended, as 40 uppercase hexadecimal
    // characters.
    const QByteArray assinatura =
        QCryptographicHash::hash(parametros.toUtf8() + csc, QCryptographicHash::Sha1).toHex().toUpper();
    parametros += QLatin1Char('|') + QString::fromLatin1(assinatura);
    // The parameters start with the key, so their first two characters are the state code; uso 0
    // asks for the QR address.
    QString conteudo = enderecoPorUF(textofiscal::digitosIniciais(parametros.left(2)), 0) + parametros;
    return conteudo.remove(QLatin1Char('\n'));
}

QString NFCe::cabecalhoEmitente(int flags) const {
    QString texto = m_emitCNPJ;
    // The line feed after the IE is added only when CNPJ and IE fit in 38 characters, e.g. a
    // 23-character CNPJ text with an IE of up to 11 characters.
    if (flags & 0x80) {
        texto += QStringLiteral(" IE ") + m_emitIE;
        if (texto.size() <= 38)
            texto += QLatin1Char('\n');
    }
    texto += QStringLiteral("\x1b\x45\x01 ") + m_emitNome + QLatin1Char('\n') +
             QStringLiteral("\x1b\x45\x20") + m_emitEndereco + QLatin1Char('\n');
    return texto;
}

} // namespace orn
