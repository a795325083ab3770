#pragma once

#include "printer/receipts/documento_xml.h"

namespace orn {

// A CF-e SAT cancellation (root "CFeCanc"): the issuer, the cancellation's own key, date and
// signature, and the cancelled sale's key, date and total.
class CFeCancelamento final : public DocumentoXML {
public:
    explicit CFeCancelamento(const QByteArray& xml) : DocumentoXML(xml) {}

    // Runs reading step 0 to 16 and answers true; any other step does nothing and answers false.
    bool parse(int passo);
    // Runs every step once, in order.
    bool parseAll();

    QString xFant() const { return m_xFant; }
    QString xNome() const { return m_xNome; }
    QString endereco() const { return m_endereco; }
    QString cnpjEmitente() const { return m_cnpjEmitente; }
    QString IE() const { return m_IE; }
    QString IM() const { return m_IM; }
    QString nserieSAT() const { return m_nserieSAT; }
    QString dataHora() const { return m_dataHora; }
    QString chave() const { return m_chave; }
    QString nCFe() const { return m_nCFe; }
    QString cpfCnpjConsumidor() const { return m_cpfCnpjConsumidor; }
    QString vCFe() const { return m_vCFe; }
    QString dataHoraCancelado() const { return m_dataHoraCancelado; }
    QString chaveCancelado() const { return m_chaveCancelado; }
    QString assinaturaQRCODE() const { return m_assinaturaQRCODE; }

private:
    QString texto(const char* caminho) const;

    QString m_xFant;
    QString m_xNome;
    QString m_endereco;
    QString m_cnpjEmitente;
    QString m_IE;
    QString m_IM;
    QString m_nserieSAT;
    QString m_dataHora;
    QString m_chave;
    QString m_nCFe;
    QString m_cpfCnpjConsumidor;
    QString m_vCFe;
    QString m_dataHoraCancelado;
    QString m_chaveCancelado;
    QString m_assinaturaQRCODE;
};

} // namespace orn
