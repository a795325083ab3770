/*
 * Copies six product texts from the line's prod child, and the nItem attribute, into the fields,
 * replacing earlier values even with empty text; vOutro is left for the caller.
 */
#include "printer/receipts/item_fiscal.h"

#include "printer/receipts/documento_xml.h"

namespace orn {

void ItemFiscal::leDe(pugi::xml_node det) {
    const pugi::xml_node prod = det.child("prod");
    m_cProd = DocumentoXML::textoDoFilho(prod, "cProd");
    m_xProd = DocumentoXML::textoDoFilho(prod, "xProd");
    m_qCom = DocumentoXML::textoDoFilho(prod, "qCom");
    m_uCom = DocumentoXML::textoDoFilho(prod, "uCom");
    m_vUnCom = DocumentoXML::textoDoFilho(prod, "vUnCom");
    m_vProd = DocumentoXML::textoDoFilho(prod, "vProd");
    m_nItem = QString::fromUtf8(det.attribute("nItem").value());
}

} // namespace orn
