#pragma once

#include "core/records/json_read.h"
#include "core/records/product.h"

// One line of a sale. The backend sends its amounts as decimal texts; a JSON number there fails.
struct SaleItem {
    std::optional<qint64> id;
    std::optional<double> qty;        // required
    std::optional<QString> item_type; // "Product" or "Service"
    std::optional<QString> item_name;
    std::optional<qint64> item_id;
    std::optional<double> price; // unit price, 0 when the backend sends none
    // Whether the backend sent a price: only an item priced at 0 is a courtesy, not one without.
    bool price_sent = false;
    std::optional<double> subtotal;
    std::optional<double> discount;
    std::optional<qint64> used_points;
    std::optional<QString> discount_reason;
    std::optional<QString> measurement_id;
    // Not read from JSON: the fiscal XML builder sets the catalogue product whose id is item_id.
    std::optional<Product> product;

    static SaleItem fromJson(const Json& json);

    const std::optional<double>& amount() const { return price; }

    bool operator==(const SaleItem&) const = default;
};

QList<SaleItem> saleItemsFromJsonArray(const Json& list);
