/*
 * Checks a postal code's form, asks the service for it and turns the answer into a JSON object,
 * null for an unknown code, or an ApiError. The not-found notice is one process-wide callback,
 * installed by setNotFoundNotice and called from the answer handler.
 */
#include "core/backend/search_cep.h"

#include "core/backend/api_request.h"
#include "core/runtime/app_settings.h"

namespace {

// One slot for every lookup; an empty function means no notice is shown.
std::function<void()>& notice() {
    static std::function<void()> show;
    return show;
}

// A status of 0 marks a code refused before any request was sent.
ApiError lookupFailed(int status) {
    ApiError error;
    error.kind = ApiError::Kind::Exception;
    error.message = SearchCep::kLookupFailed;
    error.status = status;
    return error;
}

// The eight digits of a postal code typed with or without its mask; empty when it has no such form.
QString digitsOf(const QString& cep) {
    QString digits;
    for (const QChar c : cep) {
        // Example: "01310-100" gives "01310100"; a letter anywhere gives empty at once, and seven
        // digits give empty at the end.
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c.isSpace())
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
        digits += c;
    }
    return digits.size() == 8 ? digits : QString();
}

ApiResult<Json> answerOf(const api::HttpResponse& response) {
    if (response.failure)
        return *response.failure;
    // Any status but exactly 200, other 2xx ones included, fails with kLookupFailed.
    if (response.status != 200)
        return lookupFailed(response.status);
    try {
        Json address = api::ApiRequest::document(response, api::Decoding::Declared);
        if (!address.is_object())
            throw std::invalid_argument("the postal-code service answered something other than an object");
        // The service answers an unknown code with status 200 and an object holding "erro"; that
        // completes with null instead of failing.
        if (address.contains("erro")) {
            if (notice())
                notice()();
            return Json();
        }
        return address;
    } catch (...) {
        // Anything thrown above, the non-object answer included, becomes the failure built by
        // readFailure with the answer's status.
        return api::ApiRequest::readFailure(std::current_exception(), response.status);
    }
}

} // namespace

ApiFuture<Json> SearchCep::buscarCep(const QString& cep) {
    const QString digits = digitsOf(cep);
    if (digits.isEmpty())
        return ApiFuture<Json>::finished(lookupFailed(0));
    api::HttpRequest request;
    request.method = "GET";
    // Only the eight digits enter the path, so the mask never reaches the URL.
    request.url = QUrl(AppSettings::cepServiceUrl() + QStringLiteral("/ws/%1/json/").arg(digits));
    ApiFuture<Json> future;
    api::HttpExchange::send(
        request, [future](const api::HttpResponse& response) { future.complete(answerOf(response)); });
    return future;
}

void SearchCep::setNotFoundNotice(std::function<void()> show) {
    notice() = std::move(show);
}
