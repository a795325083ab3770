#pragma once

#include "core/records/sale.h"

namespace history {

// The three states a sale goes through on the backend.
inline const QString kDone = QStringLiteral("DONE");
inline const QString kIssued = QStringLiteral("ISSUED");
inline const QString kCanceled = QStringLiteral("CANCELED");

// Posted, with or without its fiscal document.
inline bool isCompleted(const Sale& sale) {
    return sale.status == kDone || sale.status == kIssued;
}

inline bool isCanceled(const Sale& sale) {
    return sale.status == kCanceled;
}

// The device has cancelled the sale's CF-e (its cancellation document is kept) and the backend
// has not recorded the cancellation: the next cancellation finishes it at the backend alone.
bool cancelPendingAtBackend(const Sale& sale);

// The "name" of the sale's salesman; "" when the sale names none.
QString salesmanName(const Sale& sale);

} // namespace history
