#include "printer/receipts/item_fiscal.h"

#include "printer/receipts/documento_xml.h"

namespace orn {

void ItemFiscal::leDe(const QDomElement& det) {
    const QDomElement prod = det.firstChildElement(QStringLiteral("prod"));
    m_cProd = DocumentoXML::textoDoFilho(prod, QStringLiteral("cProd"));
    m_xProd = DocumentoXML::textoDoFilho(prod, QStringLiteral("xProd"));
    m_qCom = DocumentoXML::textoDoFilho(prod, QStringLiteral("qCom"));
    m_uCom = DocumentoXML::textoDoFilho(prod, QStringLiteral("uCom"));
    m_vUnCom = DocumentoXML::textoDoFilho(prod, QStringLiteral("vUnCom"));
    m_vProd = DocumentoXML::textoDoFilho(prod, QStringLiteral("vProd"));
    m_nItem = det.attribute(QStringLiteral("nItem"));
}

} // namespace orn
