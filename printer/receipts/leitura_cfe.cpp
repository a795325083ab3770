/*
 * Builds the issuer address, the masked consumer document and the bare access key from paths under
 * the given CF-e root, so the sale and the cancellation share one reading.
 */
#include "printer/receipts/leitura_cfe.h"

#include "printer/receipts/documento_xml.h"
#include "printer/receipts/texto_fiscal.h"

namespace orn {

namespace leituracfe {

QString endereco(const DocumentoXML& documento, const QString& raiz) {
    const QString infCFe = raiz + QStringLiteral("|infCFe|");
    const QString enderEmit = infCFe + QStringLiteral("emit|enderEmit|");
    // A cUF that is missing or not a number reads as 0, which names no state, leaving the last
    // part empty.
    const QString uf = DocumentoXML::siglaUF(documento.lerTexto(infCFe + QStringLiteral("ide|cUF")).toInt());
    const QStringList partes = {documento.lerTexto(enderEmit + QStringLiteral("xLgr")),
                                documento.lerTexto(enderEmit + QStringLiteral("nro")),
                                documento.lerTexto(enderEmit + QStringLiteral("xBairro")),
                                documento.lerTexto(enderEmit + QStringLiteral("xMun")), uf};
    return partes.join(QLatin1Char(' ')).trimmed();
}

QString cpfCnpjConsumidor(const DocumentoXML& documento, const QString& raiz) {
    const QString dest = raiz + QStringLiteral("|infCFe|dest|");
    const QString cpf = documento.lerTexto(dest + QStringLiteral("CPF"));
    // A CPF wins: the CNPJ is read only when the CPF text is empty.
    if (!cpf.isEmpty())
        return textofiscal::mascaraCPF(cpf);
    const QString cnpj = documento.lerTexto(dest + QStringLiteral("CNPJ"));
    if (!cnpj.isEmpty())
        return textofiscal::mascaraCNPJ(cnpj);
    return {};
}

QString chave(const DocumentoXML& documento, const QString& caminho) {
    // Every occurrence of "CFe" is removed, case-sensitively: an Id of "CFe" followed by digits
    // leaves just the digits.
    return documento.lerAtributo(caminho).remove(QStringLiteral("CFe"));
}

} // namespace leituracfe

} // namespace orn
