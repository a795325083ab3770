// The backend client's reading of answers: a body decoded and parsed as the request runner
// does, then read by every record's strict reader and list reader, at the top and at the
// members where the operations find their records ("content", "content.sales", ...), and as
// an error body by every failure rule. Readers may only refuse with RecordReadError.
#include "core/backend/api_request.h"
#include "core/records/appoitment_model.h"
#include "core/records/cashier.h"
#include "core/records/categorie.h"
#include "core/records/channel.h"
#include "core/records/check_cashier.h"
#include "core/records/city.h"
#include "core/records/company.h"
#include "core/records/credit.h"
#include "core/records/customer.h"
#include "core/records/entries.h"
#include "core/records/entries_cashier.h"
#include "core/records/mymaterial.h"
#include "core/records/payment.h"
#include "core/records/position_cashier.h"
#include "core/records/product.h"
#include "core/records/professional.h"
#include "core/records/sale.h"
#include "core/records/sale_item.h"
#include "core/records/sale_payment.h"
#include "core/records/sale_per_professional.h"
#include "core/records/service.h"
#include "core/records/statie.h"
#include "core/store/store_value.h"
#include "qt_application.h"

#include <cstddef>
#include <cstdint>

namespace {

using api::ApiRequest;

// Members below the top the readers are applied to: the operations go two levels down.
constexpr int kDepth = 2;

template <class Record> void readRecord(const Json& value) {
    try {
        Record::fromJson(value);
    } catch (const RecordReadError&) {
    }
}

template <class Record> void readList(QList<Record> (*reader)(const Json&), const Json& value) {
    try {
        reader(value);
    } catch (const RecordReadError&) {
    }
}

void readEveryRecord(const Json& value) {
    readRecord<AppoitmentModel>(value);
    readRecord<Cashier>(value);
    readRecord<CheckCashier>(value);
    readRecord<Company>(value);
    readRecord<Credit>(value);
    readRecord<Customer>(value);
    readRecord<Entries>(value);
    readRecord<EntriesCashier>(value);
    readRecord<Mymaterial>(value);
    readRecord<PositionCashier>(value);
    readRecord<Product>(value);
    readRecord<Professional>(value);
    readRecord<Sale>(value);
    readRecord<SaleItem>(value);
    readRecord<SalePayment>(value);
    readRecord<SalePerProfessional>(value);
    readRecord<Service>(value);
    readRecord<Statie>(value);
    readList(appointementsFromJsonArray, value);
    readList(cashiersFromJsonArray, value);
    readList(categoriesFromJsonArray, value);
    readList(channelsFromJsonArray, value);
    readList(citiesFromJsonArray, value);
    readList(companiesFromJsonArray, value);
    readList(creditFromJsonArray, value);
    readList(custumersFromJsonArray, value);
    readList(entriesFromJsonArray, value);
    readList(entriesCashierFromJsonArray, value);
    readList(mymaterialsFromJsonArray, value);
    readList(paymentFromJsonArray, value);
    readList(positionFromJsonArray, value);
    readList(productsFromJsonArray, value);
    readList(professionalsFromJsonArray, value);
    readList(salesFromJsonArray, value);
    readList(saleItemsFromJsonArray, value);
    readList(salePaymentsFromJsonArray, value);
    readList(salesProfissionalFromJsonArray, value);
    readList(servicesFromJsonArray, value);
    readList(statesFromJsonArray, value);
}

void readAt(const Json& value, int depth) {
    readEveryRecord(value);
    if (depth == kDepth || !value.is_object())
        return;
    for (const auto& member : value.items())
        readAt(member.value(), depth + 1);
}

void readAsErrorBody(const api::HttpResponse& response) {
    for (const api::FailureRule rule : {api::FailureRule::Messages, api::FailureRule::Message,
                                        api::FailureRule::ErrorOrUnknown, api::FailureRule::Exception})
        ApiRequest("GET", QStringLiteral("/fuzz")).failWith(rule).failureOf(response);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ensureQtApplication();

    api::HttpResponse response;
    response.status = 200;
    response.contentType = "application/json; charset=utf-8";
    response.body = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size));
    try {
        const Json document = ApiRequest::document(response, api::Decoding::Declared);
        readAt(document, 0);
        // Members of the sign-in answer are stored as they came.
        store::StoreValue::fromJson(document);
    } catch (const ApiError&) {
        // Not JSON: the runner's Format error.
    }
    response.status = 400;
    readAsErrorBody(response);
    return 0;
}
