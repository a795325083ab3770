/*
 * Holds the sale-specific texts of one CF-e SAT line beside the inherited common ones;
 * CFeSAT::leItens fills them after leDe has filled the common fields.
 */
#pragma once

#include "printer/receipts/item_fiscal.h"

namespace orn {

// A CF-e SAT line: the common fields plus its tax and apportionment texts.
class ItemSAT final : public ItemFiscal {
public:
    const QString& vItem12741() const { return m_vItem12741; }
    const QString& vDesc() const { return m_vDesc; }
    const QString& vRatDesc() const { return m_vRatDesc; }
    const QString& vRatAcr() const { return m_vRatAcr; }
    const QString& vDeducISSQN() const { return m_vDeducISSQN; }
    const QString& vBC() const { return m_vBC; }

    void setVItem12741(const QString& valor) { m_vItem12741 = valor; }
    void setVDesc(const QString& valor) { m_vDesc = valor; }
    void setVRatDesc(const QString& valor) { m_vRatDesc = valor; }
    void setVRatAcr(const QString& valor) { m_vRatAcr = valor; }
    void setVDeducISSQN(const QString& valor) { m_vDeducISSQN = valor; }
    void setVBC(const QString& valor) { m_vBC = valor; }

private:
    // As filled by leItens: vDesc, vRatDesc and vRatAcr come from prod, vItem12741 from imposto,
    // and vDeducISSQN and vBC from imposto|ISSQN; each is empty when its element is missing.
    QString m_vItem12741;
    QString m_vDesc;
    QString m_vRatDesc;
    QString m_vRatAcr;
    QString m_vDeducISSQN;
    QString m_vBC;
};

} // namespace orn
