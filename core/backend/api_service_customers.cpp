/*
 * Reads and writes customers and the reference lists their forms draw on: states, cities,
 * channels, payment methods and the card-brand list of getCredit. Creating and updating a customer
 * build the same body: each sets its own leading keys, then addCustomerValues adds the rest from
 * one CustomerValues. The plain lists go through contentList, which expects a 200 and reads the
 * array under "content"; the customer search reads "content"."contacts" instead.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/records/channel.h"
#include "core/records/city.h"
#include "core/records/credit.h"
#include "core/records/customer.h"
#include "core/records/payment.h"
#include "core/records/statie.h"

using api::ApiRequest;
using api::Decoding;

namespace {

const QString kContactsListPath = QStringLiteral("/private/v1/contacts/list");
const QString kContactsPath = QStringLiteral("/private/v1/contacts");
const QString kContactPath = QStringLiteral("/private/v1/contacts/%1");
const QString kStatesPath = QStringLiteral("/private/v1/states/list");
const QString kCitiesPath = QStringLiteral("/private/v1/cities/list");
const QString kChannelsPath = QStringLiteral("/private/v1/channels/list");
const QString kPaymentMethodsPath = QStringLiteral("/private/v1/payment_methods/list");
const QString kCardBrandsPath = QStringLiteral("/private/v1/payment_method_flags/list");
// The country id sent with every customer and used to filter the states list.
constexpr int kBrazil = 1;

Json text(const QString& value) {
    return value.toStdString();
}
// An absent id is written as JSON null rather than left out, so its key is present in every body.
Json optionalId(const std::optional<qint64>& id) {
    return id ? Json(*id) : Json();
}

// The customer's values after the leading keys, which differ between creating and updating.
void addCustomerValues(Json& body, const ApiService::CustomerValues& customer) {
    body["full_name"] = text(customer.shortName);
    body["federal_tax_id"] = text(customer.federalTaxId);
    body["phones"] = Json::array({Json{{"number", text(customer.phone)}}});
    body["emails"] = Json::array({Json{{"address", text(customer.email)}}});
    body["city_id"] = optionalId(customer.cityId);
    body["state_id"] = optionalId(customer.stateId);
    body["country_id"] = kBrazil;
    body["address"] = text(customer.address);
    body["zip"] = text(customer.zip);
    body["neighborhood"] = text(customer.neighborhood);
    body["address_number"] = optionalId(customer.addressNumber);
    body["complement"] = text(customer.complement);
    body["channel_id"] = optionalId(customer.channelId);
    body["birthdate"] = text(customer.birthdate);
}

// Shared by the reference lists: the reader is a plain function that turns the "content" array
// into records of type R.
template <class R> ApiFuture<QList<R>> contentList(ApiRequest request, QList<R> (*reader)(const Json&)) {
    return request.expect(200, Decoding::Utf8)
        .template fetch<QList<R>>(ApiRequest::listAt(reader, {"content"}));
}

} // namespace

ApiFuture<QList<Customer>> ApiService::getCustomers(const QString& search) {
    return ApiRequest("GET", kContactsListPath)
        .query(QStringLiteral("search"), search)
        .expect(200, Decoding::Utf8)
        .fetch<QList<Customer>>(ApiRequest::listAt(custumersFromJsonArray, {"content", "contacts"}));
}

ApiFuture<Json> ApiService::getCustomerById(qint64 customerId) {
    return ApiRequest("GET", kContactPath.arg(customerId))
        .expect(200, Decoding::Utf8)
        .fetch<Json>([](const Json& document) {
            const Json& content = ApiRequest::memberAt(document, {"content"});
            // A "content" that is not an object is thrown from the reader instead of being handed
            // to the caller, so a successful call yields an object.
            if (!content.is_object())
                throw std::invalid_argument("\"content\" is not an object");
            return content;
        });
}

ApiFuture<bool> ApiService::postCustumers(const CustomerValues& customer) {
    // Creating leads with contributor_type, then short_name, and expects 201; updating leads with
    // id, short_name and contributor_type and expects 200.
    Json body{{"contributor_type", text(customer.contributorType)}, {"short_name", text(customer.shortName)}};
    addCustomerValues(body, customer);
    return ApiRequest("POST", kContactsPath).body(std::move(body)).expect(201).send();
}

ApiFuture<bool> ApiService::updateCustomers(qint64 customerId, const CustomerValues& customer) {
    Json body{{"id", customerId},
              {"short_name", text(customer.shortName)},
              {"contributor_type", text(customer.contributorType)}};
    addCustomerValues(body, customer);
    return ApiRequest("PUT", kContactPath.arg(customerId)).body(std::move(body)).expect(200).send();
}

ApiFuture<QList<Statie>> ApiService::getState() {
    return contentList(
        ApiRequest("GET", kStatesPath).query(QStringLiteral("country_id"), QString::number(kBrazil)),
        statesFromJsonArray);
}

ApiFuture<QList<City>> ApiService::getCity(qint64 stateId) {
    return contentList(
        ApiRequest("GET", kCitiesPath).query(QStringLiteral("state_id"), QString::number(stateId)),
        citiesFromJsonArray);
}

ApiFuture<QList<Channel>> ApiService::getChannels() {
    return contentList(ApiRequest("GET", kChannelsPath), channelsFromJsonArray);
}

ApiFuture<QList<Payment>> ApiService::getPayment() {
    return contentList(ApiRequest("GET", kPaymentMethodsPath), paymentFromJsonArray);
}

ApiFuture<QList<Credit>> ApiService::getCredit() {
    return contentList(ApiRequest("GET", kCardBrandsPath), creditFromJsonArray);
}
