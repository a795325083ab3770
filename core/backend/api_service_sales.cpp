/*
 * Builds the backend requests for sales: creating a sale at the point of sale, reading one sale or
 * one day's list, cancelling a sale, recording its CFe issue, and sending its NFC-e or emailing
 * it. Each method chains an ApiRequest with its path, an optional session, a query or JSON body,
 * and the expected status and decoding. It then ends with send() for a bool outcome, or with
 * fetch<T> and a function that picks the answer's "content" member apart. getSale and saleShow
 * share saleRequest and saleIn and differ only in session and failure rule.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/backend/text_forms.h"
#include "core/records/sale.h"
#include "core/records/sale_identity.h"

using api::ApiRequest;
using api::Decoding;
using api::FailureRule;

namespace {

const QString kPosPath = QStringLiteral("/private/v1/pos");
const QString kSalePath = QStringLiteral("/private/v1/sales/%1");
const QString kSalesPath = QStringLiteral("/private/v1/sales/list");
const QString kCancelPath = QStringLiteral("/private/v1/pos/%1");
const QString kCfeIssuePath = QStringLiteral("/private/v1/pos/cfe_issue");
const QString kNfcePath = QStringLiteral("/private/v1/nfces");
const QString kNfceEmailPath = QStringLiteral("/private/v1/nfces/print");

// An absent value becomes a default-constructed Json rather than dropping the key, so every field
// named in a body is always sent.
Json optionalText(const std::optional<QString>& text) {
    return text ? Json(text->toStdString()) : Json();
}
Json optionalId(const std::optional<qint64>& id) {
    return id ? Json(*id) : Json();
}

// Shared by getSale and saleShow. It decodes as Utf8, where the create, CFe and NFC-e calls use
// Declared.
ApiRequest saleRequest(qint64 saleId) {
    return ApiRequest("GET", kSalePath.arg(saleId)).expect(200, Decoding::Utf8);
}

// The sale sits under the answer's "content" member, not at its top level.
Sale saleIn(const Json& document) {
    return Sale::fromJson(ApiRequest::memberAt(document, {"content"}));
}

} // namespace

ApiFuture<SaleIdentity> ApiService::postSales(std::optional<qint64> customerId, double total, double subtotal,
                                              double discount, qint64 cashierId, qint64 salesmanId,
                                              const Json& saleItems, const Json& salePayments,
                                              const std::optional<ApiSession>& as) {
    // payment_condition is always sent as 1. A missing customer goes as an empty Json under
    // customer_id. Success is 201, not 200.
    return ApiRequest("POST", kPosPath)
        .session(as)
        .body(Json{{"customer_id", optionalId(customerId)},
                   {"total", total},
                   {"payment_condition", 1},
                   {"subtotal", subtotal},
                   {"discount", discount},
                   {"cashier_id", cashierId},
                   {"salesman_id", salesmanId},
                   {"sale_items", saleItems},
                   {"sale_payments", salePayments}})
        .expect(201, Decoding::Declared)
        .fetch<SaleIdentity>([](const Json& document) {
            // The new id is read from content.id and handed, with the whole content object, to
            // SaleIdentity::ofAnswer.
            const qint64 id = ApiRequest::memberAt(document, {"content", "id"}).get<qint64>();
            return SaleIdentity::ofAnswer(id, ApiRequest::memberAt(document, {"content"}));
        });
}

ApiFuture<Sale> ApiService::getSale(qint64 saleId, const std::optional<ApiSession>& as) {
    // Goes out under the session given. The failure rule is left as ApiRequest sets it.
    return saleRequest(saleId).session(as).fetch<Sale>(saleIn);
}

ApiFuture<Sale> ApiService::saleShow(qint64 saleId) {
    // Takes no session argument and fails by FailureRule::Exception.
    return saleRequest(saleId).failWith(FailureRule::Exception).fetch<Sale>(saleIn);
}

ApiFuture<QList<Sale>> ApiService::getSales(const QDateTime& day, std::optional<qint64> salesmanId) {
    // The same text serves as both start_date and end_date, so the list asks for a single day as
    // queryDateTime renders it. With no salesman, salesman_id is passed an empty QString.
    const QString date = api::queryDateTime(day);
    return ApiRequest("GET", kSalesPath)
        .query(QStringLiteral("start_date"), date)
        .query(QStringLiteral("end_date"), date)
        .query(QStringLiteral("salesman_id"), salesmanId ? QString::number(*salesmanId) : QString())
        .expect(200, Decoding::Utf8)
        .fetch<QList<Sale>>(ApiRequest::listAt(salesFromJsonArray, {"content", "sales"}));
}

ApiFuture<bool> ApiService::cancelSale(const Sale& sale, const QString& reason,
                                       const std::optional<ApiSession>& as) {
    // The reason travels as a query parameter, not a body. A failure resolves by
    // FailureRule::False, so the caller gets a bool either way.
    return ApiRequest("DELETE", kCancelPath.arg(sale.id.value_or(0)))
        .session(as)
        .query(QStringLiteral("reason_for_cancel"), reason)
        .expect(200)
        .failWith(FailureRule::False)
        .send();
}

ApiFuture<Json> ApiService::postIssueCfe(const Sale& sale, const std::optional<ApiSession>& as) {
    // A missing emission_at is sent as the text "null", a JSON string, while the other absent
    // fields go as default Json values.
    const Json emission =
        sale.emission_at ? Json(api::queryDateTime(*sale.emission_at).toStdString()) : Json("null");
    return ApiRequest("PUT", kCfeIssuePath)
        .session(as)
        .body(Json{{"sale_id", optionalId(sale.id)},
                   {"access_key", optionalText(sale.access_key)},
                   {"authorization_xml", optionalText(sale.authorization_xml)},
                   {"invoice_number", optionalText(sale.invoice_number)},
                   {"invoice_serie", optionalText(sale.invoice_serie)},
                   {"emission_at", emission}})
        .expect(200, Decoding::Declared)
        .fetch<Json>([](const Json& document) { return ApiRequest::memberAt(document, {"content"}); });
}

// The sale id is the whole body. A 201 answer yields its raw "content" JSON, and failures follow
// FailureRule::Message.
ApiFuture<Json> ApiService::sendDanfe(qint64 saleId, const std::optional<ApiSession>& as) {
    return ApiRequest("POST", kNfcePath)
        .session(as)
        .body(Json{{"sale_id", saleId}})
        .expect(201, Decoding::Declared)
        .failWith(FailureRule::Message)
        .fetch<Json>([](const Json& document) { return ApiRequest::memberAt(document, {"content"}); });
}

// A GET that carries the sale id and the address in the query string, with no session argument,
// and reports only success as a bool.
ApiFuture<bool> ApiService::sendEmailNFE(qint64 saleId, const QString& email) {
    return ApiRequest("GET", kNfceEmailPath)
        .query(QStringLiteral("sale_id"), QString::number(saleId))
        .query(QStringLiteral("email"), email)
        .expect(200)
        .failWith(FailureRule::Message)
        .send();
}
