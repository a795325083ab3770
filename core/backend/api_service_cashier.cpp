/*
 * Carries the counter's cashier and finance-entry operations to the backend, each built as an
 * ApiRequest with its path, optional session, body or query, and the one status it expects. Most
 * follow the same chain: the request is sent, and on the expected status it either completes with
 * true or reads a list out of the named members of the answer. Only the open-cashier check takes
 * the raw response through exchange and sorts it itself in checkAnswer, because a 404 there can be
 * an answer rather than a failure. Entries take their account from the store at the moment the
 * request is built.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/backend/text_forms.h"
#include "core/records/cashier.h"
#include "core/records/categorie.h"
#include "core/records/check_cashier.h"
#include "core/records/entries.h"
#include "core/records/entries_cashier.h"
#include "core/records/position_cashier.h"
#include "core/records/sale.h"
#include "core/session/storage_service.h"

using api::ApiRequest;
using api::Decoding;
using api::FailureRule;

namespace {

// Paths are relative to the backend's base address; those with %1 take an id through QString::arg.
const QString kCheckPath = QStringLiteral("/private/v1/cashiers/check_cashier");
const QString kCashiersPath = QStringLiteral("/private/v1/cashiers");
const QString kCashierPath = QStringLiteral("/private/v1/cashiers/%1");
const QString kReopenPath = QStringLiteral("/private/v1/cashiers/reopen");
const QString kCashierListPath = QStringLiteral("/private/v1/cashiers/list");
const QString kCashierEntriesPath = QStringLiteral("/private/v1/cashiers/%1/entries");
const QString kCashierSalesPath = QStringLiteral("/private/v1/cashiers/%1/sales");
const QString kCategoriesPath = QStringLiteral("/private/v1/categories/list");
const QString kEntriesListPath = QStringLiteral("/private/v1/entries/list");
const QString kEntriesPath = QStringLiteral("/private/v1/entries");
const QString kEntryPath = QStringLiteral("/entries/%1");
const QString kCheckFailed = QStringLiteral("Failed to load check cashiers");
// What the backend itself answers, with a 404, when no cashier is open.
const char* const kNoCashierOpen = "Nenhum caixa aberto";

// The single record that stands for no open cashier is read through CheckCashier::fromJson from an
// object holding only the id kNoOpenCashier, so callers test its id as they would a backend
// record's.
QList<CheckCashier> noOpenCashier() {
    return {CheckCashier::fromJson(Json{{"id", CheckCashier::kNoOpenCashier}})};
}

// The backend's own answer that no cashier is open: a 404 whose "messages" says so. The 404 of a
// proxy or a web server in front of it ("Not Found", a page, an unknown route) says nothing of the
// cashier, which may well be open.
bool saysNoCashierOpen(const api::HttpResponse& response) {
    if (response.status != 404)
        return false;
    // A 404 whose body cannot be read as JSON makes document throw an ApiError; that is caught
    // here and counts as not the backend's answer, so the response goes on to fail as an ordinary
    // unexpected status.
    try {
        const Json document = ApiRequest::document(response, Decoding::Declared);
        return document.is_object() && document.value("messages", Json()) == kNoCashierOpen;
    } catch (const ApiError&) {
        return false;
    }
}

ApiResult<QList<CheckCashier>> checkAnswer(const api::HttpResponse& response) {
    // A failure already set on the response is handed on as it is, before any status is looked at.
    if (response.failure)
        return *response.failure;
    // This test must come before the status check: the backend's own 404 for no open cashier is a
    // success with the kNoOpenCashier record, while any other 404 goes on to fail below. For
    // example, 404 {"messages":"Nenhum caixa aberto"} gives one record, and a 404 with an HTML
    // "Not Found" page gives an Exception with status 404.
    if (saysNoCashierOpen(response))
        return noOpenCashier();
    if (response.status != 200) {
        ApiError failure;
        failure.kind = ApiError::Kind::Exception;
        failure.message = kCheckFailed;
        failure.status = response.status;
        failure.backendMessage = ApiRequest::backendMessage(response);
        return failure;
    }
    try {
        // Only an explicit null says that no cashier is open; an answer without "content", or
        // an open cashier without its id, says nothing and is no answer.
        const Json document = ApiRequest::document(response, Decoding::Declared);
        const Json& content = ApiRequest::memberAt(document, {"content"});
        if (content.is_null())
            return noOpenCashier();
        const CheckCashier check = CheckCashier::fromJson(content);
        if (!check.id)
            throw RecordReadError::wrongKind("content.id", "an integer", Json());
        return QList<CheckCashier>{check};
    } catch (...) {
        // Any throw while reading, including a missing "content" or the id check above, is turned
        // into the call's failure by readFailure, and the status is kept.
        return ApiRequest::readFailure(std::current_exception(), response.status);
    }
}

// The store's default account is sent as "account_id"; if the read throws, the entry is still
// sent, with a null account.
Json storedAccount() {
    try {
        return Json(StorageService::storage().read(StorageService::kDefaultAccountId).toJson());
    } catch (const std::exception&) {
        return Json();
    }
}

} // namespace

ApiFuture<QList<CheckCashier>> ApiService::checkCashier(const std::optional<ApiSession>& as) {
    ApiFuture<QList<CheckCashier>> future;
    // exchange hands over every response, whatever its status, so checkAnswer alone decides the
    // outcome; the future is captured by copy and completed once from the callback.
    ApiRequest("GET", kCheckPath).session(as).exchange([future](const api::HttpResponse& response) {
        future.complete(checkAnswer(response));
    });
    return future;
}

ApiFuture<bool> ApiService::postNewCashier(double startAmount, const std::optional<ApiSession>& as) {
    return ApiRequest("POST", kCashiersPath)
        .session(as)
        .body(Json{{"start_amount", startAmount}})
        .expect(201)
        .send();
}

ApiFuture<bool> ApiService::postNewStartAmount(qint64 cashierId, double startAmount,
                                               const std::optional<ApiSession>& as) {
    return ApiRequest("PUT", kCashierPath.arg(cashierId))
        .session(as)
        .body(Json{{"start_amount", startAmount}})
        .expect(200)
        .send();
}

ApiFuture<bool> ApiService::postCloseCashier(double deposit, double endAmount,
                                             const std::optional<ApiSession>& as) {
    // Closing is a DELETE on the collection with no id: the amounts travel in the query,
    // end_amount before deposit, both written by api::amountText.
    return ApiRequest("DELETE", kCashiersPath)
        .session(as)
        .query(QStringLiteral("end_amount"), api::amountText(endAmount))
        .query(QStringLiteral("deposit"), api::amountText(deposit))
        .expect(200)
        .send();
}

ApiFuture<bool> ApiService::postReopenCashier(const std::optional<ApiSession>& as) {
    return ApiRequest("GET", kReopenPath).session(as).changesData().expect(200).send();
}

ApiFuture<QList<Cashier>> ApiService::getCashiers() {
    return ApiRequest("GET", kCashierListPath)
        .expect(200, Decoding::Declared)
        .fetch<QList<Cashier>>(ApiRequest::listAt(cashiersFromJsonArray, {"content", "cashier"}));
}

ApiFuture<QList<PositionCashier>> ApiService::getCashierPosition(qint64 cashierId) {
    return ApiRequest("GET", kCashierPath.arg(cashierId))
        .expect(200, Decoding::Utf8)
        .fetch<QList<PositionCashier>>([](const Json& document) {
            // The answer's "content" is one object; wrapping it in a one-element array lets the
            // list reader take it, so the list holds exactly one position.
            return positionFromJsonArray(Json::array({ApiRequest::memberAt(document, {"content"})}));
        });
}

ApiFuture<QList<EntriesCashier>> ApiService::getEntries(qint64 cashierId,
                                                        const std::optional<ApiSession>& as) {
    return ApiRequest("GET", kCashierEntriesPath.arg(cashierId))
        .session(as)
        .expect(200, Decoding::Utf8)
        .fetch<QList<EntriesCashier>>(ApiRequest::listAt(entriesCashierFromJsonArray, {"content"}));
}

ApiFuture<QList<Sale>> ApiService::getSaleByCashier(qint64 cashierId) {
    return ApiRequest("GET", kCashierSalesPath.arg(cashierId))
        .expect(200, Decoding::Utf8)
        .fetch<QList<Sale>>(ApiRequest::listAt(salesFromJsonArray, {"content"}));
}

ApiFuture<QList<Sale>> ApiService::getSaleContentsByCashier(qint64 cashierId,
                                                            const std::optional<ApiSession>& as) {
    return ApiRequest("GET", kCashierSalesPath.arg(cashierId))
        .session(as)
        .expect(200, Decoding::Utf8)
        .fetchAside<QList<Sale>>(ApiRequest::listAt(saleContentsFromJsonArray, {"content"}));
}

ApiFuture<QList<Categorie>> ApiService::getCategories() {
    return ApiRequest("GET", kCategoriesPath)
        .expect(200, Decoding::Utf8)
        .fetch<QList<Categorie>>(ApiRequest::listAt(categoriesFromJsonArray, {"content", "categories"}));
}

ApiFuture<QList<Entries>> ApiService::getEntriesIndex(const QDateTime& day) {
    // The day is formatted once and sent as both start_date and end_date, so both bounds are the
    // same text.
    const QString date = api::queryDateTime(day);
    return ApiRequest("GET", kEntriesListPath)
        .query(QStringLiteral("start_date"), date)
        .query(QStringLiteral("end_date"), date)
        .expect(200, Decoding::Utf8)
        .fetch<QList<Entries>>(ApiRequest::listAt(entriesFromJsonArray, {"content", "entries"}));
}

ApiFuture<std::optional<qint64>> ApiService::postEntries(qint64 categoryId, const QString& description,
                                                         double amount, const QString& operation,
                                                         const std::optional<ApiSession>& as) {
    // The body mixes caller values with ones taken here: the stored account, the current local
    // time for both dates, and "payed" set to "TRUE".
    return ApiRequest("POST", kEntriesPath)
        .session(as)
        .body(Json{{"category_id", categoryId},
                   {"description", description.toStdString()},
                   {"amount", amount},
                   {"operation", operation.toStdString()},
                   {"account_id", storedAccount()},
                   {"competence_date", api::bodyDateTime(QDateTime::currentDateTime()).toStdString()},
                   {"due_date", api::bodyDateTime(QDateTime::currentDateTime()).toStdString()},
                   {"payed", "TRUE"}})
        .expect(201)
        .sendNoting<qint64>([](const Json& document) {
            // Only "content"."id" is read; when it is absent the call still completes as a
            // success, with no id.
            return JsonFields(ApiRequest::memberAt(document, {"content"})).integer("id");
        });
}

ApiFuture<bool> ApiService::cancelEntry(qint64 entryId) {
    return ApiRequest("DELETE", kEntryPath.arg(entryId)).expect(200).failWith(FailureRule::False).send();
}
