#pragma once

#include "printer/receipts/documento_xml.h"
#include "printer/receipts/item_sat.h"
#include "printer/receipts/pagamento.h"

#include <QList>

namespace orn {

// A CF-e SAT sale (root "CFe") read into the texts its receipt prints. Values stay as written
// in the XML; only the issuer address, the date and time run together, the key without its
// prefix, the consumer's punctuation and the payment names are composed while reading.
class CFeSAT final : public DocumentoXML {
public:
    explicit CFeSAT(const QByteArray& xml) : DocumentoXML(xml) {}

    // Runs reading step 0 to 27 and answers true; any other step does nothing and answers false.
    bool parse(int passo);
    // Runs every step once, in order.
    bool parseAll();

    // One item as rows of exactly `colunasCondensadas` characters, its total ending the last
    // row, so that items joined without line feeds each start on a new printed row. A width
    // below 1 gives the line and the total with no padding.
    static QString linhaItem(const ItemSAT& item, int colunas, int colunasCondensadas);

    QString vOutro() const { return m_vOutro; }
    QString vDesc() const { return m_vDesc; }
    QString xFant() const { return m_xFant; }
    QString xNome() const { return m_xNome; }
    QString endereco() const { return m_endereco; }
    QString cnpjEmitente() const { return m_cnpjEmitente; }
    QString IE() const { return m_IE; }
    QString IM() const { return m_IM; }
    QString nserieSAT() const { return m_nserieSAT; }
    QString dataHora() const { return m_dataHora; }
    QString nCFe() const { return m_nCFe; }
    QString chave() const { return m_chave; }
    QString assinaturaQRCODE() const { return m_assinaturaQRCODE; }
    QString cpfCnpjConsumidor() const { return m_cpfCnpjConsumidor; }
    QString nomeConsumidor() const { return m_nomeConsumidor; }
    QString signAC() const { return m_signAC; }
    QString cnpjSoftwareHouse() const { return m_cnpjSoftwareHouse; }
    QList<ItemSAT> itens() const { return m_itens; }
    QList<Pagamento> pagamentos() const { return m_pagamentos; }
    QString vCFe() const { return m_vCFe; }
    QString vDescSubtot() const { return m_vDescSubtot; }
    QString vAcresSubtot() const { return m_vAcresSubtot; }
    QString vTroco() const { return m_vTroco; }
    QString xCampo() const { return m_xCampo; }
    QString xTexto() const { return m_xTexto; }
    QString infCpl() const { return m_infCpl; }
    QString vCFeLei12741() const { return m_vCFeLei12741; }

private:
    QString texto(const char* caminho) const;
    void leItens();

    QString m_vOutro;
    QString m_vDesc;
    QString m_xFant;
    QString m_xNome;
    QString m_endereco;
    QString m_cnpjEmitente;
    QString m_IE;
    QString m_IM;
    QString m_nserieSAT;
    QString m_dataHora;
    QString m_nCFe;
    QString m_chave;
    QString m_assinaturaQRCODE;
    QString m_cpfCnpjConsumidor;
    QString m_nomeConsumidor;
    QString m_signAC;
    QString m_cnpjSoftwareHouse;
    QList<ItemSAT> m_itens;
    QList<Pagamento> m_pagamentos;
    QString m_vCFe;
    QString m_vDescSubtot;
    QString m_vAcresSubtot;
    QString m_vTroco;
    QString m_xCampo;
    QString m_xTexto;
    QString m_infCpl;
    QString m_vCFeLei12741;
};

} // namespace orn
