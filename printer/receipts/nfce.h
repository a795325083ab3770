#pragma once

#include "printer/receipts/documento_xml.h"
#include "printer/receipts/item_nfce.h"
#include "printer/receipts/pagamento.h"

#include <QList>

namespace orn {

// An authorised NFC-e ("nfeProc", or a bare "NFe") read into the texts its receipt prints.
// Amounts and date-times stay as written in the XML; the CNPJ and CPF masks, the address lines
// and the consultation text are composed while reading. A copy shares the XML tree.
class NFCe final : public DocumentoXML {
public:
    explicit NFCe(const QByteArray& xml) : DocumentoXML(xml) {}

    // One reading step; false for a step past the last, and at step 3 when the document has no
    // consultation address (no urlChave and none for its key's state): the reading then stops.
    bool parse(int passo);
    // Runs the steps from 0 until one answers false and writes the end of the reading and the
    // number of steps run to the library log. Answers true.
    bool parseAll();

    // The state tax authority's consultation address (uso 1) or QR address (any other uso)
    // for the document's environment; empty when the table has none.
    QString enderecoPorUF(int cUF, int uso) const;
    // The document's own qrCode when it has one; otherwise the version-2 QR parameters signed
    // with SHA-1 over the text followed by the CSC, with the state's QR address in front. The
    // CSC itself never appears in the result.
    QString conteudoQRCode(int idCSC, const QByteArray& csc) const;

    // Issuer lines of the receipt header: CNPJ (and IE with flag 0x80), the name in bold and the
    // address, with their ESC/POS emphasis bytes.
    QString cabecalhoEmitente(int flags) const;
    // Item table in the condensed font: the header line and one item's line, each exactly the
    // line width (64, or 56 for any other width) so that lines joined without line feeds start
    // each item on a new row.
    static QString cabecalhoItens(int flags, int largura);
    static QString linhaItem(const ItemNFCe& item, int flags, int largura);

    QString nNF() const { return m_nNF; }
    QString serie() const { return m_serie; }
    QString dhEmi() const { return m_dhEmi; }
    QString tpAmb() const { return m_tpAmb; }
    QString tpEmis() const { return m_tpEmis; }
    QString emitCNPJ() const { return m_emitCNPJ; }
    QString emitNome() const { return m_emitNome; }
    QString emitEndereco() const { return m_emitEndereco; }
    QString emitIE() const { return m_emitIE; }
    QString destCNPJ() const { return m_destCNPJ; }
    QString destCPF() const { return m_destCPF; }
    QString idEstrangeiro() const { return m_idEstrangeiro; }
    QString destNome() const { return m_destNome; }
    QString destEndereco() const { return m_destEndereco; }
    QString entregaEndereco() const { return m_entregaEndereco; }
    QList<ItemNFCe> itens() const { return m_itens; }
    QList<Pagamento> pagamentos() const { return m_pagamentos; }
    QString vFrete() const { return m_vFrete; }
    QString vSeg() const { return m_vSeg; }
    QString vDesc() const { return m_vDesc; }
    QString vOutro() const { return m_vOutro; }
    QString vNF() const { return m_vNF; }
    QString vTroco() const { return m_vTroco; }
    QString textoConsulta() const { return m_textoConsulta; }
    QString nProt() const { return m_nProt; }
    QString dhRecbto() const { return m_dhRecbto; }
    QString infAdFisco() const { return m_infAdFisco; }
    QString infCpl() const { return m_infCpl; }
    QString vTotTrib() const { return m_vTotTrib; }
    QString digestValue() const { return m_digestValue; }

private:
    QString texto(const char* caminho) const;
    bool leConsulta();
    QString endereco(const char* bloco, bool emitente) const;
    void leItens();

    QString m_nNF;
    QString m_serie;
    QString m_dhEmi;
    QString m_tpAmb;
    QString m_tpEmis;
    QString m_emitCNPJ;
    QString m_emitNome;
    QString m_emitEndereco;
    QString m_emitIE;
    QString m_destCNPJ;
    QString m_destCPF;
    QString m_idEstrangeiro;
    QString m_destNome;
    QString m_destEndereco;
    QString m_entregaEndereco;
    QList<ItemNFCe> m_itens;
    QList<Pagamento> m_pagamentos;
    QString m_vFrete;
    QString m_vSeg;
    QString m_vDesc;
    QString m_vOutro;
    QString m_vNF;
    QString m_vTroco;
    QString m_textoConsulta;
    QString m_nProt;
    QString m_dhRecbto;
    QString m_infAdFisco;
    QString m_infCpl;
    QString m_vTotTrib;
    QString m_digestValue;
};

} // namespace orn
