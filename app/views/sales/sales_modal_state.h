#pragma once

#include "app/views/sales/cart_row.h"
#include "app/views/sales/payment_row.h"
#include "core/records/payment.h"
#include "core/text/json.h"

#include <QList>
#include <QStringList>

#include <optional>
#include <vector>

namespace sales {

// Everything the payment dialog shows, and the rules that change it: the sale's amounts, the
// payments taken so far and the methods offered. Amounts are exact cents, the rows' amounts taken
// by the item rule, so the total asked for is the total the fiscal device computes.
struct SalesModalState {
    static inline const QString kCash = QStringLiteral("Dinheiro");
    static inline const QString kCreditCard = QStringLiteral("Cartão de Crédito");

    QString selectedMethodName; // the method just pressed; cleared when its payment is added
    QString selectedMethodId;   // its id in decimal
    Money descPrice;            // "DESCONTO NOS ITENS": Σ discount of the rows
    Money descSale;             // "DESCONTO GERAL": the discount over the whole sale
    Money subTotal;             // "SUBTOTAL": Σ of the rows' gross amounts
    Money totalPriceFix;        // "TOTAL"
    Money totalPrice;           // still due; below 0 the excess is change
    QString valueText;          // the amount field's text while something is due
    QStringList historyLines;   // one per payment, in the order of `payments`
    std::vector<PaymentRow> payments;
    QList<Payment> paymentMethods;

    // The amounts of a cart; the amount field starts with the whole due.
    static SalesModalState start(const std::vector<CartRow>& rows);

    bool somethingDue() const { return totalPrice > Money(); }
    // "PAGO": the total less what is still due. Every payment taken kept it within exact cents.
    Money paid() const { return totalPriceFix - totalPrice; }
    // "TROCO" shows while more was paid than is due.
    bool owesChange() const { return totalPrice < Money(); }
    // A method takes the amount typed while something is due and the amount is not above it;
    // only cash may exceed it, the excess becoming change. No method takes an amount above the
    // counter's ceiling.
    bool methodEnabled(const QString& methodName) const;
    // Why the amount typed is refused, as the field says under it; empty while it is not (or
    // while nothing is due and the field takes nothing).
    QString amountRefusal() const;
    // A sale is finished only with a total not below zero and payments that cover it: a total of
    // zero (courtesies alone) needs none.
    bool canFinish() const;
    // The general discount can be changed while the due is not exactly 0.
    bool takesGeneralDiscount() const { return totalPrice != Money(); }
    // The amount field's text with its decimal comma as a point.
    QString amountText() const;

    void selectMethod(const Payment& method);
    // Adds a payment of the selected method: `nsu` only for a card. Nothing changes, and false
    // is returned, when the amount or the method's id cannot be read, or the amount is below zero,
    // above the counter's ceiling or would take the amounts paid or due beyond what exact cents
    // hold.
    bool addPayment(const QString& amountText, const QString& parcels, const std::optional<QString>& nsu);
    void removePayment(int index);
    // Replaces the general discount; what was paid stays paid. A discount that would take the
    // total beyond what exact cents hold changes nothing.
    void applyGeneralDiscount(Money value);

    // What finishing posts: the total, subtotal and discount, and one item map per row. With a
    // general discount the total is what the customer pays and the discount is spread over the
    // items in cents.
    struct Posting {
        Money total;
        Money subtotal;
        Money discount;
        Json payments;
        Json items;
    };
    Posting posting(const std::vector<CartRow>& rows) const;

private:
    // Σ of the payments taken; nothing when it does not fit.
    std::optional<Money> paymentsTotal() const;
};

// An amount as the field shows it: two decimals and a decimal comma ("45,90").
QString amountFieldText(Money amount);

} // namespace sales
