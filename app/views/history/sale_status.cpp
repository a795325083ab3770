/*
 * Derives display facts from a sale: whether its cancellation is still pending at the backend, and
 * its salesman's name from optional JSON.
 */
#include "app/views/history/sale_status.h"

#include "core/fiscal/kept_cancellation.h"

namespace history {

bool cancelPendingAtBackend(const Sale& sale) {
    return !isCanceled(sale) && KeptCancellation::isKeptFor(sale);
}

QString salesmanName(const Sale& sale) {
    if (!sale.salesman || !sale.salesman->is_object())
        return {};
    const Json name = sale.salesman->value("name", Json());
    return name.is_string() ? QString::fromStdString(name.get<std::string>()) : QString();
}

} // namespace history
