#pragma once

#include "core/text/exact_decimal.h"
#include "core/text/json.h"

// A sale posted with a discount over the whole sale. The backend and the fiscal documents know
// only item discounts, so the general discount is spread over the items: each item's net amount
// is taken in whole cents (its amount by the item rule, less its own discount), the cents to
// take off are shared out in proportion to those net amounts, and the cents the shares leave
// over go to the largest item. The items then add up to the total to the cent, and a CF-e or
// NFC-e built from the sale, whose device works item by item in cents, matches the payments
// collected.
struct DiscountedSale {
    Money total;    // what the customer pays
    Money discount; // the item discounts with the general discount
    Json items;     // the item maps given, with "discount" and "subtotal" in cents

    // `items` are item maps with "qty", "price", "discount" and "subtotal" (other keys are kept
    // as they are); `total` is what the customer pays once the general discount is off. Items
    // that are not objects, or whose amounts are not numbers or do not fit, are left out of the
    // sharing.
    static DiscountedSale spread(const Json& items, Money total);
};
