/*
 * Reads a CF-e SAT sale through numbered steps that each fill one field from a path under
 * CFe|infCFe, and lays out one item for printing. Step 15 builds the item list through leItens and
 * step 21 builds the payments; parseAll runs steps 0 to 27 in order. Step 10 appends the time to
 * the date from step 9, so their order matters.
 */
#include "printer/receipts/cfe_sat.h"

#include "printer/receipts/leitura_cfe.h"

namespace orn {

namespace {

const QString kRaiz = QStringLiteral("CFe");

} // namespace

QString CFeSAT::texto(const char* caminho) const {
    return lerTexto(QStringLiteral("CFe|infCFe|") + QLatin1String(caminho));
}

bool CFeSAT::parse(int passo) {
    switch (passo) {
    case 0:
        m_xFant = texto("emit|xFant");
        break;
    case 1:
        m_xNome = texto("emit|xNome");
        break;
    case 2:
        m_endereco = leituracfe::endereco(*this, kRaiz);
        break;
    case 3:
        m_cnpjEmitente = texto("emit|CNPJ");
        break;
    case 4:
        m_IE = texto("emit|IE");
        break;
    case 5:
        m_IM = texto("emit|IM");
        break;
    case 6:
        m_cnpjSoftwareHouse = texto("ide|CNPJ");
        break;
    case 7:
        m_signAC = texto("ide|signAC");
        break;
    case 8:
        m_nserieSAT = texto("ide|nserieSAT");
        break;
    case 9:
        m_dataHora = texto("ide|dEmi");
        break;
    case 10:
        m_dataHora += texto("ide|hEmi");
        break;
    case 11:
        m_chave = leituracfe::chave(*this, QStringLiteral("CFe|infCFe|Id"));
        break;
    case 12:
        m_nCFe = texto("ide|nCFe");
        break;
    case 13:
        m_cpfCnpjConsumidor = leituracfe::cpfCnpjConsumidor(*this, kRaiz);
        break;
    case 14:
        m_nomeConsumidor = texto("dest|xNome");
        break;
    case 15:
        leItens();
        break;
    case 16:
        m_vDesc = texto("total|ICMSTot|vDesc");
        break;
    case 17:
        m_vOutro = texto("total|ICMSTot|vOutro");
        break;
    case 18:
        m_vDescSubtot = texto("total|DescAcrEntr|vDescSubtot");
        break;
    case 19:
        m_vAcresSubtot = texto("total|DescAcrEntr|vAcresSubtot");
        break;
    case 20:
        m_vCFe = texto("total|vCFe");
        break;
    case 21:
        // Every MP element anywhere below pgto is handed on in document order, with the names of
        // its code and amount children.
        m_pagamentos = Pagamento::deNos(lerNos(QStringLiteral("CFe|infCFe|pgto|MP")), "cMP", "vMP");
        break;
    case 22:
        m_vTroco = texto("pgto|vTroco");
        break;
    case 23:
        m_xCampo = texto("infAdic|obsFisco|xCampo");
        break;
    case 24:
        m_xTexto = texto("infAdic|obsFisco|xTexto");
        break;
    case 25:
        m_infCpl = texto("infAdic|infCpl");
        break;
    case 26:
        m_vCFeLei12741 = texto("total|vCFeLei12741");
        break;
    case 27:
        m_assinaturaQRCODE = texto("ide|assinaturaQRCODE");
        break;
    default:
        return false;
    }
    return true;
}

bool CFeSAT::parseAll() {
    for (int passo = 0; parse(passo); ++passo) {
    }
    return true;
}

void CFeSAT::leItens() {
    // lerNos finds det elements at any depth below infCFe; a det without prod, imposto or ISSQN
    // gives null nodes, whose texts read empty.
    for (const pugi::xml_node det : lerNos(QStringLiteral("CFe|infCFe|det"))) {
        const pugi::xml_node prod = det.child("prod");
        const pugi::xml_node imposto = det.child("imposto");
        const pugi::xml_node issqn = imposto.child("ISSQN");
        ItemSAT item;
        // leDe fills the common fields but not vOutro, which is set here through the base setter.
        item.leDe(det);
        item.setVDesc(textoDoFilho(prod, "vDesc"));
        item.setVOutro(textoDoFilho(prod, "vOutro"));
        item.setVRatDesc(textoDoFilho(prod, "vRatDesc"));
        item.setVRatAcr(textoDoFilho(prod, "vRatAcr"));
        item.setVItem12741(textoDoFilho(imposto, "vItem12741"));
        item.setVDeducISSQN(textoDoFilho(issqn, "vDeducISSQN"));
        item.setVBC(textoDoFilho(issqn, "vBC"));
        // Each run of step 15 appends to the list without clearing it.
        m_itens.append(item);
    }
}

QString CFeSAT::linhaItem(const ItemSAT& item, int /*colunas*/, int colunasCondensadas) {
    const QString linha = item.nItem() + QLatin1Char(' ') + item.cProd() + QLatin1Char(' ') + item.xProd() +
                          QLatin1Char(' ') + item.qCom() + QLatin1Char(' ') + item.uCom() +
                          QStringLiteral(" X ") + item.vUnCom();
    const int total = item.vProd().size();
    if (colunasCondensadas < 1)
        return linha + item.vProd();
    const int tamanho = linha.size() + total;
    // Rows needed for the line and the total together, rounded up: a 30-character line with a
    // 5-character total at width 32 needs 35 characters, so (35 + 31) / 32 = 2 rows.
    const int linhas =
        colunasCondensadas > tamanho ? 1 : (tamanho + colunasCondensadas - 1) / colunasCondensadas;
    // Padding the line to rows times width minus the total puts the total at the end of the last
    // row: in the example above the line grows to 59 and the result is 64 characters. The line is
    // never cut, because rows times width is at least its length plus the total.
    return linha.leftJustified(linhas * colunasCondensadas - total, QLatin1Char(' ')) + item.vProd();
}

} // namespace orn
