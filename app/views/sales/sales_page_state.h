#pragma once

#include "app/views/sales/cart.h"
#include "core/controllers/sale_hold.h"
#include "core/records/check_cashier.h"
#include "core/records/product.h"
#include "core/records/service.h"

#include <QList>

#include <optional>

namespace sales {

// Where the cart's sale stands once "Finalizar venda" handed it over. Only an open cart is paid
// or changed: one being registered, one sold, and one that may have been sold (until the operator
// has checked the sales) are not, so the same cart is never sold twice.
enum class CartSale { Open, Posting, Made, Unconfirmed };

// Everything the sale screen shows; SalesPage::refresh() draws it.
struct SalesPageState {
    Cart cartRows;
    QList<Product> cardProducts;      // quick-pick cards: the first page of products
    QList<Product> barcodeProducts;   // the answer to the last barcode lookup
    QList<Service> cardServices;      // quick-pick cards: every service
    QList<CheckCashier> cashierCheck; // the open-cashier check; empty until it answers

    // Why the open-cashier check, or the card lists, could not be loaded; empty once they are.
    QString cashierCheckFailure;
    QString cardsFailure;

    // The signed-in operator, and the professional who served (the operator until changed).
    std::optional<QString> operatorName;
    std::optional<qint64> operatorId;
    std::optional<QString> operatorPhoto;
    std::optional<QString> professionalName;
    std::optional<qint64> professionalId;
    std::optional<QString> professionalPhoto;

    // Absent: a counter sale.
    std::optional<QString> customerName;
    std::optional<qint64> customerId;

    // The last code scanned or typed, shown for a few seconds.
    std::optional<QString> scannedCode;

    CartSale cartSale = CartSale::Open;
    bool cartLocked() const { return cartSale != CartSale::Open; }
    // The counter's hold: while any sale is being registered or may have been made, no page pays.
    SaleHold::State counterHold = SaleHold::State::Idle;
    bool paymentRefused() const { return cartLocked() || counterHold != SaleHold::State::Idle; }
};

} // namespace sales
