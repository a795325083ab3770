/*
 * Serves the product, service and material catalogue from BackendData. It offers a product search
 * with optional paging, lookup by scanned barcode, listing and creating materials, and stock
 * adjustments that add to or take from an item's available quantity. Products keep available as
 * decimal text with three decimals, materials keep it as an integer, and adjust writes each in its
 * own form.
 */
#include "tools/backend/backend_data.h"
#include "tools/backend/router.h"

namespace standin {
namespace {

// The name matches case-insensitively on ASCII letters. bar_code matches the search exactly as
// typed, as a substring.
bool matches(const Json& item, const std::string& search) {
    const std::string wanted = lowerAscii(search);
    return lowerAscii(textOf(item, "name")).find(wanted) != std::string::npos ||
           textOf(item, "bar_code").find(search) != std::string::npos;
}

Reply products(BackendData& data, Call& call) {
    const std::string search = call.param("search");
    Json list = Json::array();
    for (const Json& product : data.products)
        if (search.empty() || matches(product, search))
            list.push_back(product);
    // Paging applies only when paginates_per and page are both positive, and page defaults to 1.
    // For example, page 2 with 10 per page takes items 10 to 19, clipped to the list, and a page
    // past the end gives an empty list. Otherwise the whole match list is returned.
    const auto perPage = integerOf(Json(call.param("paginates_per")));
    const auto page = integerOf(Json(call.param("page"))).value_or(1);
    if (perPage && *perPage > 0 && page > 0) {
        Json slice = Json::array();
        for (long long i = (page - 1) * *perPage;
             i < page * *perPage && i < static_cast<long long>(list.size()); ++i)
            slice.push_back(list[static_cast<std::size_t>(i)]);
        list = std::move(slice);
    }
    return Reply::content(200, std::move(list));
}

// Scanned codes reach the backend as integers, so leading zeros do not count.
Reply productByBarcode(BackendData& data, Call& call) {
    // A barcode that does not read as an integer matches nothing and gives 404.
    const auto wanted = integerOf(Json(call.param("barcode")));
    for (const Json& product : data.products)
        if (wanted && integerOf(product["bar_code"]) == wanted)
            return Reply::content(200, product);
    return Reply::failure(404, "messages", "Produto não encontrado");
}

Reply services(BackendData& data, Call&) {
    return Reply::content(200, data.services);
}

Reply materials(BackendData& data, Call&) {
    return {200, Json{{"materials", data.materials}}};
}

Reply newMaterial(BackendData& data, Call& call) {
    const Json material = call.body.value("material", Json::object());
    const std::string name = textOf(material, "name");
    const auto initial = integerOf(material.value("initial_quantity", Json()));
    const auto minimum = integerOf(material.value("minimum_quantity", Json()));
    // The name must be non-empty and both quantities must be non-negative integers; the initial
    // quantity becomes available.
    if (name.empty() || !initial || !minimum || *initial < 0 || *minimum < 0)
        return Reply::failure(422, "messages", "Dados do material inválidos");
    Json stored{
        {"id", data.newId()}, {"name", name}, {"available", *initial}, {"minimum_quantity", *minimum}};
    data.materials.push_back(stored);
    return {200, Json{{"material", std::move(stored)}}};
}

// "operator" "true" adds the quantity to the stock, "false" takes it away.
Reply adjust(BackendData& data, Call& call) {
    const auto quantity = integerOf(call.body.value("quantity", Json()));
    const std::string direction = textOf(call.body, "operator");
    if (!quantity || *quantity <= 0 || (direction != "true" && direction != "false") ||
        textOf(call.body, "reason").empty())
        return Reply::failure(422, "messages", "Ajuste inválido");
    // For example, quantity 5 with operator "false" gives -5, which turns a product's "10.000"
    // into 5 written with three decimals.
    const long long change = direction == "true" ? *quantity : -*quantity;
    // Products are searched first and materials second, with the same path id.
    if (Json* product = BackendData::byId(data.products, call.id())) {
        (*product)["available"] = decimalText(numberOf((*product)["available"]).value_or(0) + change, 3);
        return Reply::content(201, *product);
    }
    if (Json* material = BackendData::byId(data.materials, call.id())) {
        (*material)["available"] = (*material)["available"].get<long long>() + change;
        return Reply::content(201, *material);
    }
    return Reply::failure(404, "messages", "Item não encontrado");
}

} // namespace

void addCatalogueRoutes(Router& router) {
    router.add("GET", "/private/v1/products/list", products);
    router.add("GET", "/private/v1/products/get_product_by_barcode", productByBarcode);
    router.add("GET", "/private/v1/services/list", services);
    router.add("GET", "/materials", materials);
    router.add("POST", "/materials", newMaterial);
    router.add("POST", "/private/v1/adjusts/(\\d+)", adjust);
}

} // namespace standin
