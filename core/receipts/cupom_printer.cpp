/*
 * Lays out the non-fiscal receipt straight from the JSON tree of a "Cupom" document, without
 * building a model first. Three helpers read that tree: at looks up a path and yields null instead
 * of failing, text maps null to an empty text and throws on anything that is not a string, and
 * occurrences turns one element or an array of them into a list. bufferDanfe passes one
 * ReceiptEncoder through heading, items, totals and payments in that order, so each section starts
 * from the style the last one left. The bytes are returned only after every section has succeeded,
 * so a throw anywhere yields no partial receipt.
 */
#include "core/receipts/cupom_printer.h"

#include "core/receipts/receipt_encoder.h"
#include "core/receipts/receipt_error.h"
#include "core/receipts/receipt_lines.h"
#include "core/text/json.h"

#include <initializer_list>

namespace {

using namespace receipt_lines;
using namespace receipt_styles;

// The value at a path of element names; null when an entry on the way is missing.
const Json& at(const Json& from, std::initializer_list<const char*> path) {
    // A static null gives the missing case something to refer to, since the function returns a
    // reference.
    static const Json kNull;
    const Json* value = &from;
    for (const char* name : path) {
        // Stops at the first step that is not an object or lacks the name: for {"emit", "company"}
        // with no "emit", the result is null and text() turns it into an empty text.
        if (!value->is_object() || !value->contains(name))
            return kNull;
        value = &(*value)[name];
    }
    return *value;
}

QString text(const Json& value) {
    if (value.is_null())
        return {};
    // Numbers and nested elements both land here, so an amount must arrive as a string.
    if (!value.is_string())
        throw ReceiptError(QStringLiteral("The receipt document holds elements where a text belongs"));
    return QString::fromStdString(value.get<std::string>());
}

// One object for a single element, an array for repeated ones.
std::vector<Json> occurrences(const Json& value) {
    if (value.is_null())
        return {};
    // A single element becomes a one-entry list, so one item or one payment method reads the same
    // as several.
    return value.is_array() ? std::vector<Json>(value.begin(), value.end()) : std::vector<Json>{value};
}

QByteArray heading(ReceiptEncoder& encoder, const Json& body) {
    // Each command depends on the style the previous one left, so the order of the statements matters.
    QByteArray bytes = justifyCentre(encoder);
    bytes += encoder.textLine(text(at(body, {"emit", "company"})), kBoldCentre);
    bytes += encoder.textLine(text(at(body, {"emit", "CNPJ"})), kNormalCentre);
    bytes += justifyLeft(encoder);
    bytes += encoder.rule();
    bytes += justifyCentre(encoder);
    bytes += encoder.textLine(QStringLiteral("RECIBO SEM VALOR FISCAL"), kBoldCentre);
    bytes += justifyLeft(encoder);
    bytes += encoder.textLine(consumer(text(at(body, {"dest", "CPF"})), text(at(body, {"dest", "CNPJ"}))),
                              kNormalLeft);
    bytes += encoder.textLine(printedAt(), kNormalLeft);
    return bytes + encoder.rule();
}

QByteArray items(ReceiptEncoder& encoder, const std::vector<Json>& details) {
    QByteArray bytes = itemHeader(encoder, ReceiptStyle::Align::Center);
    for (const Json& detail : details) {
        const Json& prod = at(detail, {"prod"});
        if (!prod.is_object())
            throw ReceiptError(QStringLiteral("An item of the receipt document has no product"));
        const QString texts[5] = {text(at(prod, {"xProd"})), quantity(text(at(prod, {"qCom"}))),
                                  money(text(at(prod, {"vUnCom"}))), money(text(at(prod, {"vDesc"}))),
                                  money(text(at(prod, {"vItem"})))};
        bytes += item(encoder, texts, ReceiptStyle::Align::Center);
    }
    return bytes + encoder.rule();
}

QByteArray totals(ReceiptEncoder& encoder, const Json& body, const std::vector<Json>& details) {
    // A document with no "det" entries fails here, after the heading and an empty item section
    // were already laid out; the throw discards them.
    if (details.empty())
        throw ReceiptError(QStringLiteral("The receipt document has no items"));
    QByteArray bytes =
        labelled(encoder, QStringLiteral("QTD DE ITENS"), quantity(QString::number(details.size())), false);
    bytes += labelled(encoder, QStringLiteral("SUBTOTAL"), money(text(at(body, {"total", "vProd"}))), true);
    bytes += labelled(encoder, QStringLiteral("DESCONTO"), money(text(at(body, {"total", "vDesc"}))), false);
    bytes += labelled(encoder, QStringLiteral("TOTAL"), money(text(at(body, {"total", "vNF"}))), true);
    return bytes + encoder.rule();
}

QByteArray payments(ReceiptEncoder& encoder, const Json& body) {
    const Json& payment = at(body, {"pgto"});
    // Without "pgto" the whole section is left out, its header and closing rule included.
    if (payment.is_null())
        return {};
    QByteArray bytes = paymentHeader(encoder);
    for (const Json& method : occurrences(at(payment, {"MP"})))
        bytes += labelled(encoder, text(at(method, {"cMP"})), money(text(at(method, {"vMP"}))), false);
    return bytes + encoder.rule();
}

} // namespace

QByteArray CupomPrinter::bufferDanfe(const Json& document) const {
    ReceiptEncoder encoder;
    const Json& body = at(document, {"Cupom", "infCFe"});
    // Read once and shared, so the item lines and the item count in totals come from the same
    // list.
    const std::vector<Json> details = occurrences(at(body, {"det"}));
    QByteArray bytes = heading(encoder, body);
    bytes += items(encoder, details);
    bytes += totals(encoder, body, details);
    bytes += payments(encoder, body);
    bytes += encoder.row({{QStringLiteral("SIMPLES CONFERENCIA"), 12, kBoldCentreDouble}});
    bytes += encoder.row({{QStringLiteral("SEM VALOR FISCAL"), 12, kBoldCentreDouble}});
    bytes += justifyCentre(encoder);
    return bytes + finish(encoder);
}
