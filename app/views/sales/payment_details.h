#pragma once

#include <QString>

namespace sales {

// What the card dialog hands back, as texts.
struct PaymentDetails {
    QString brandId;          // the chosen brand's id in decimal
    QString parcels;          // the number of installments in decimal
    QString installmentValue; // the amount over the installments, two decimals, "." ("33.33")
    QString nsu;              // the NSU field as typed, possibly empty
};

} // namespace sales
