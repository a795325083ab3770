/*
 * Fetches the product catalogue, services and materials from the backend and posts new materials
 * and stock adjustments. The product listings share one helper that expects a 200 and reads the
 * list under "content". They differ only in their query: none, a first page, or a search. The
 * barcode lookup answers one product object, which is wrapped so it goes through the same list
 * reader.
 */
#include "core/backend/api_service.h"

#include "core/backend/api_request.h"
#include "core/records/mymaterial.h"
#include "core/records/product.h"
#include "core/records/service.h"

using api::ApiRequest;
using api::Decoding;

namespace {

const QString kProductsPath = QStringLiteral("/private/v1/products/list");
const QString kBarcodePath = QStringLiteral("/private/v1/products/get_product_by_barcode");
const QString kServicesPath = QStringLiteral("/private/v1/services/list");
const QString kMaterialsPath = QStringLiteral("/materials");
const QString kAdjustPath = QStringLiteral("/private/v1/adjusts/%1");
// Size of the single page getProductsLimit asks for: page 1, with 11 products per page.
constexpr int kFirstPageSize = 11;

// Takes the request by value with its path, session and query already set, and adds the common
// expectation and reader.
ApiFuture<QList<Product>> products(ApiRequest request) {
    return request.expect(200, Decoding::Utf8)
        .fetch<QList<Product>>(ApiRequest::listAt(productsFromJsonArray, {"content"}));
}

} // namespace

ApiFuture<QList<Product>> ApiService::getProducts(const std::optional<ApiSession>& as) {
    return products(ApiRequest("GET", kProductsPath).session(as));
}

ApiFuture<QList<Product>> ApiService::getProductsLimit() {
    return products(ApiRequest("GET", kProductsPath)
                        .query(QStringLiteral("paginates_per"), QString::number(kFirstPageSize))
                        .query(QStringLiteral("page"), QStringLiteral("1")));
}

ApiFuture<QList<Product>> ApiService::getProductsFilter(const QString& search) {
    return products(ApiRequest("GET", kProductsPath).query(QStringLiteral("search"), search));
}

ApiFuture<QList<Product>> ApiService::getProductBarCode(qint64 barcode) {
    return ApiRequest("GET", kBarcodePath)
        .query(QStringLiteral("barcode"), QString::number(barcode))
        .expect(200, Decoding::Utf8)
        .fetch<QList<Product>>([](const Json& document) {
            // Wrapping the single "content" object in an array yields a list of exactly one
            // product.
            return productsFromJsonArray(Json::array({ApiRequest::memberAt(document, {"content"})}));
        });
}

ApiFuture<QList<Service>> ApiService::getServices() {
    return ApiRequest("GET", kServicesPath)
        .expect(200, Decoding::Utf8)
        .fetch<QList<Service>>(ApiRequest::listAt(servicesFromJsonArray, {"content"}));
}

ApiFuture<QList<Mymaterial>> ApiService::getMymaterials() {
    // Materials come under the top-level "materials" member rather than "content", and are read
    // with Decoding::Declared.
    return ApiRequest("GET", kMaterialsPath)
        .expect(200, Decoding::Declared)
        .fetch<QList<Mymaterial>>(ApiRequest::listAt(mymaterialsFromJsonArray, {"materials"}));
}

ApiFuture<bool> ApiService::postMaterials(const QString& name, qint64 initialQuantity,
                                          qint64 minimumQuantity) {
    return ApiRequest("POST", kMaterialsPath)
        .body(Json{{"material",
                    {{"name", name.toStdString()},
                     {"initial_quantity", initialQuantity},
                     {"minimum_quantity", minimumQuantity}}}})
        .expect(200)
        .send();
}

ApiFuture<bool> ApiService::postAdjusts(qint64 itemId, const QString& reason, const QString& operatorText,
                                        qint64 quantity) {
    // The item id goes both in the path and in the body; the adjustment is sent already in status
    // "DONE".
    return ApiRequest("POST", kAdjustPath.arg(itemId))
        .body(Json{{"id", itemId},
                   {"reason", reason.toStdString()},
                   {"operator", operatorText.toStdString()},
                   {"quantity", quantity},
                   {"status", "DONE"}})
        .expect(201)
        .send();
}
