#pragma once

#include "core/receipts/receipt_encoder.h"

#include <QString>

// Lines that the fiscal receipt and the receipt without fiscal value print alike.
namespace receipt_lines {

// Justification commands sent raw between the blocks of a receipt.
QByteArray justifyLeft(ReceiptEncoder& encoder);
QByteArray justifyCentre(ReceiptEncoder& encoder);

// "R$", a no-break space and the amount; fails on a value that is not a number (also "").
QString money(const QString& value);
// A quantity with at most two decimals; fails on a value that is not a number.
QString quantity(const QString& value);

// "CPF do consumidor: …", else "CNPJ do consumidor: …", else "Nenhum CPF/CNPJ informado.".
QString consumer(const QString& cpf, const QString& cnpj);
// "Data: " and the moment of printing, from the application's clock.
QString printedAt();

// A half-and-half row: the label on the left, the value on the right.
QByteArray labelled(ReceiptEncoder& encoder, const QString& label, const QString& value, bool bold);
// The row of an item: description 3, quantity 1, unit price 3, discount 2, total 3 twelfths.
QByteArray item(ReceiptEncoder& encoder, const QString (&texts)[5], ReceiptStyle::Align unitPriceAlign);
// The items' header row, bold, with the unit price aligned like the items'.
QByteArray itemHeader(ReceiptEncoder& encoder, ReceiptStyle::Align unitPriceAlign);
// The payments' header row.
QByteArray paymentHeader(ReceiptEncoder& encoder);
// The end of every receipt: five line feeds, the cut and the printer's initialisation.
QByteArray finish(ReceiptEncoder& encoder);

} // namespace receipt_lines
