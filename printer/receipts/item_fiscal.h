#pragma once

#include <QString>

#include <pugixml.hpp>

namespace orn {

// One line of a fiscal document; every field is the text as it stands in the XML (decimal
// point "."), empty when the element is absent.
class ItemFiscal {
public:
    // Fills the number from the line element's "nItem" and the common product texts from its
    // child "prod"; a missing element leaves its field empty.
    void leDe(pugi::xml_node det);

    const QString& nItem() const { return m_nItem; }
    const QString& cProd() const { return m_cProd; }
    const QString& xProd() const { return m_xProd; }
    const QString& qCom() const { return m_qCom; }
    const QString& uCom() const { return m_uCom; }
    const QString& vUnCom() const { return m_vUnCom; }
    const QString& vProd() const { return m_vProd; }
    const QString& vOutro() const { return m_vOutro; }

    void setNItem(const QString& valor) { m_nItem = valor; }
    void setCProd(const QString& valor) { m_cProd = valor; }
    void setXProd(const QString& valor) { m_xProd = valor; }
    void setQCom(const QString& valor) { m_qCom = valor; }
    void setUCom(const QString& valor) { m_uCom = valor; }
    void setVUnCom(const QString& valor) { m_vUnCom = valor; }
    void setVProd(const QString& valor) { m_vProd = valor; }
    void setVOutro(const QString& valor) { m_vOutro = valor; }

private:
    QString m_nItem;
    QString m_cProd;
    QString m_xProd;
    QString m_qCom;
    QString m_uCom;
    QString m_vUnCom;
    QString m_vProd;
    QString m_vOutro;
};

} // namespace orn
