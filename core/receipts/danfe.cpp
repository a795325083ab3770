/*
 * Builds the receipt model from the root element of either kind of fiscal document. fromMapSat
 * reads "infCFe" and derives the QR content from the body; fromMapNFce reads "infNFe", checks
 * "protNFe" and takes the QR text ready-made from "infNFeSupl". The body must be read before the
 * QR content, which draws on its key, emission moment and signature.
 */
#include "core/receipts/danfe.h"

#include "core/receipts/prot_nfe.h"

#include <QStringList>

namespace danfe {
namespace {

// A SAT signature is far longer; anything shorter is not an authorised CF-e.
constexpr int kMinimumSignatureLength = 100;

QString consumerDocument(const DadosDanfe& body) {
    if (!body.dest)
        return {};
    // The CPF is preferred; the CNPJ is used only when there is no CPF, and with neither the field
    // is empty.
    return body.dest->cpf.value_or(body.dest->cnpj.value_or(QString()));
}

// The consultation content that the SAT standard prints in the CF-e's QR code.
QString satQrContent(const std::optional<DadosDanfe>& body, const Json& cfe) {
    const Text signature = body && body->ide ? body->ide->assinaturaQRCODE : std::nullopt;
    if (!signature || signature->size() < kMinimumSignatureLength)
        throw ReceiptError(QStringLiteral("The CF-e has no valid QR code signature"));
    // The total is read from the raw tree, not from the parsed Total record.
    const Text total = readText(entry(entry(cfe, "infCFe"), "total"), "vCFe");
    const QString moment = body->ide->dEmi.value_or(QString()) + body->ide->hEmi.value_or(QString());
    // Without a consumer the field stays empty, giving two adjacent separators before the
    // signature.
    const QStringList fields = {body->chaveNota, moment, total.value_or(QString()), consumerDocument(*body),
                                *signature};
    return fields.join(QLatin1Char('|'));
}

} // namespace

Danfe Danfe::fromMapSat(const Json& cfe) {
    requireObject(cfe, "CFe");
    Danfe danfe;
    danfe.dados = readRecord<DadosDanfe>(cfe, "infCFe");
    danfe.tipo = QStringLiteral("CFe");
    danfe.qrCode = satQrContent(danfe.dados, cfe);
    return danfe;
}

Danfe Danfe::fromMapNFce(const Json& node) {
    requireObject(node, "nfeProc");
    // Inside "nfeProc" the NFe is a child element; a bare "NFe" value is used as it is.
    const Json& nfe = has(node, "NFe") ? entry(node, "NFe") : node;
    requireObject(nfe, "NFe");
    Danfe danfe;
    danfe.dados = readRecord<DadosDanfe>(nfe, "infNFe");
    readRecord<ProtNFe>(node, "protNFe"); // checked for shape, not kept
    danfe.infNFeSupl = readRecord<InfNFeSupl>(nfe, "infNFeSupl");
    danfe.tipo = QStringLiteral("NFe");
    danfe.qrCode = danfe.infNFeSupl ? danfe.infNFeSupl->qrCode : std::nullopt;
    return danfe;
}

Json Danfe::toMap() const {
    return Json{{"dados", danfe::toJson(dados)}};
}

} // namespace danfe
