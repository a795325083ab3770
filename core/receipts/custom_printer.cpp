/*
 * Lays out the fiscal receipt from the parsed danfe::Danfe model rather than from the raw tree.
 * bufferDanfe passes one ReceiptEncoder through issuer, heading, items, totals, payments and the
 * access key section in that order, so each section starts from the style the previous one left.
 * Most absent optional records print as empty text, while required() turns a missing product,
 * total or payment list into a ReceiptError. The bytes are returned only when every section
 * succeeds.
 */
#include "core/receipts/custom_printer.h"

#include "core/receipts/danfe_utils.h"
#include "core/receipts/receipt_encoder.h"
#include "core/receipts/receipt_lines.h"

namespace {

using namespace danfe;
using namespace receipt_lines;
using namespace receipt_styles;

// Surcharge and change are compared with this text, not as numbers, so only a value written
// exactly as "0.00" hides its line.
const QString kZero = QStringLiteral("0.00");

QString orEmpty(const Text& text) {
    return text.value_or(QString());
}

// Unwraps an optional record or throws naming it, e.g. "The fiscal document has no prod".
template <class Record> const Record& required(const std::optional<Record>& record, const char* what) {
    if (!record)
        throw ReceiptError(QStringLiteral("The fiscal document has no %1").arg(QLatin1String(what)));
    return *record;
}

QByteArray issuer(ReceiptEncoder& encoder, const DadosDanfe* body) {
    const Emit* emit = body && body->emit_ ? &*body->emit_ : nullptr;
    const EnderEmit* address = emit && emit->enderEmit ? &*emit->enderEmit : nullptr;
    // The trade name wins; the legal name is used only when "xFant" is absent, and with no issuer
    // the line is empty.
    const QString name = emit ? emit->xFant.value_or(orEmpty(emit->xNome)) : QString();
    // With no address the line still prints the bare ", " separator.
    const QString street = address ? orEmpty(address->xLgr) + QStringLiteral(", ") + orEmpty(address->nro)
                                   : QStringLiteral(", ");
    // Each command depends on the style the previous one left, so the order of the statements matters.
    QByteArray bytes = justifyCentre(encoder);
    bytes += encoder.textLine(name, kBoldCentre);
    bytes += encoder.textLine(emit ? orEmpty(emit->cnpj) : QString(), kNormalCentre);
    bytes += encoder.textLine(street, kNormalCentre);
    bytes += justifyLeft(encoder);
    return bytes + encoder.rule();
}

QByteArray heading(ReceiptEncoder& encoder, const Danfe& danfe, const DadosDanfe* body) {
    const bool sat = danfe.tipo == QLatin1String("CFe");
    const Dest* dest = body && body->dest ? &*body->dest : nullptr;
    const Ide* ide = body && body->ide ? &*body->ide : nullptr;
    QByteArray bytes = justifyCentre(encoder);
    bytes += encoder.textLine(sat ? QStringLiteral("Nota Fiscal Eletronica - SAT ")
                                  : QStringLiteral("Nota Fiscal Eletronica - NFC-E "),
                              kBoldCentre);
    bytes += justifyLeft(encoder);
    bytes += encoder.textLine(dest ? consumer(orEmpty(dest->cpf), orEmpty(dest->cnpj)) : consumer({}, {}),
                              kNormalLeft);
    // nNF holds the CF-e number too, since Ide::fromMap reads "nCFe" into it when present.
    bytes += encoder.textLine(QStringLiteral("Nota: ") + (ide ? orEmpty(ide->nNF) : QString()), kNormalLeft);
    bytes += encoder.textLine(printedAt(), kNormalLeft);
    return bytes + encoder.rule();
}

QByteArray items(ReceiptEncoder& encoder, const DadosDanfe* body) {
    QByteArray bytes = itemHeader(encoder, ReceiptStyle::Align::Right);
    static const std::vector<Det> kNoItems;
    // Without a body the loop runs over an empty list, so only the header and the rule print.
    for (const Det& det : body ? body->det : kNoItems) {
        const Prod& prod = required(det.prod, "prod");
        const QString texts[5] = {
            orEmpty(prod.xProd), quantity(orEmpty(prod.qCom)), money(orEmpty(prod.vUnCom)),
            prod.vDesc.isEmpty() ? QStringLiteral("R$ 00,00") : money(prod.vDesc), money(prod.vItem)};
        bytes += item(encoder, texts, ReceiptStyle::Align::Right);
    }
    return bytes + encoder.rule();
}

QByteArray totals(ReceiptEncoder& encoder, const DadosDanfe* body) {
    const QString count = body ? QString::number(body->det.size()) : QString();
    QByteArray bytes = labelled(encoder, QStringLiteral("QTD DE ITENS"), quantity(count), false);
    const Total& total = required(body->total, "total"); // the count above failed without a body
    bytes += labelled(encoder, QStringLiteral("SUBTOTAL"), money(orEmpty(total.vProd)), true);
    bytes += labelled(encoder, QStringLiteral("DESCONTO"), money(total.desconto), false);
    const QString surcharge = total.acrescimo.value_or(kZero);
    if (surcharge != kZero)
        bytes += labelled(encoder, QStringLiteral("ACRESCIMO"), money(surcharge), false);
    // Change comes from the payment record, not from the totals, and counts as zero without one.
    const QString change = body->pgto ? body->pgto->vTroco.value_or(kZero) : kZero;
    if (change != kZero)
        bytes += labelled(encoder, QStringLiteral("TROCO"), money(change), false);
    bytes += labelled(encoder, QStringLiteral("TOTAL"), money(total.valorPago), true);
    return bytes + encoder.rule();
}

QByteArray payments(ReceiptEncoder& encoder, const DadosDanfe& body) {
    if (!body.pgto)
        return {};
    QByteArray bytes = paymentHeader(encoder);
    // A payment record without its method list fails rather than printing an empty section.
    for (const MP& payment : required(body.pgto->MP, "payment list"))
        bytes += labelled(encoder, orEmpty(payment.cMP), money(orEmpty(payment.vMP)), false);
    return bytes + encoder.rule();
}

QByteArray accessKey(ReceiptEncoder& encoder, const Danfe& danfe, const DadosDanfe& body) {
    QByteArray bytes = justifyCentre(encoder);
    bytes += encoder.textLine(QStringLiteral("CHAVE DE ACESSO DA NOTA FISCAL"), kNormalCentre);
    // The key is printed in groups of four, e.g. 44 digits as 11 groups.
    bytes += encoder.textLine(DanfeUtils::splitByLength(body.chaveNota), kBoldCentre);
    bytes += justifyCentre(encoder);
    const QString qr = orEmpty(danfe.qrCode);
    // qrFits chooses between the QR command and the kQrNotPrinted line, so an overlong code never
    // reaches encoder.qr.
    bytes += ReceiptEncoder::qrFits(qr)
                 ? encoder.qr(qr)
                 : encoder.textLine(QLatin1String(CustomPrinter::kQrNotPrinted), kNormalCentre);
    return bytes + justifyLeft(encoder);
}

} // namespace

QByteArray CustomPrinter::bufferDanfe(const Danfe& danfe) const {
    ReceiptEncoder encoder;
    // Null when the model has no body; the sections below take this pointer and print empty texts.
    const DadosDanfe* body = danfe.dados ? &*danfe.dados : nullptr;
    QByteArray bytes = issuer(encoder, body);
    bytes += heading(encoder, danfe, body);
    bytes += items(encoder, body);
    bytes += totals(encoder, body);
    bytes += payments(encoder, *body);
    bytes += accessKey(encoder, danfe, *body);
    return bytes + finish(encoder);
}
