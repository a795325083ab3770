#include "core/backend/api_service.h"
#include "core/controllers/sale_content.h"
#include "core/controllers/sales_flow.h"

namespace sales_flow {

ApiFuture<std::optional<qint64>> findPostedSale(qint64 cashierId, std::optional<qint64> lastKnownId,
                                                const SaleContent& posted) {
    ApiFuture<std::optional<qint64>> found;
    ApiService::getSaleByCashier(cashierId).then(
        application(), [found, lastKnownId, posted](const ApiResult<QList<Sale>>& sales) {
            if (!sales.ok())
                return found.complete(sales.error());
            std::optional<qint64> newest;
            for (const Sale& sale : sales.value()) {
                const bool newer = sale.id && (!lastKnownId || *sale.id > *lastKnownId);
                if (newer && (!newest || *sale.id > *newest) && SaleContent::of(sale) == posted)
                    newest = sale.id;
            }
            found.complete(newest);
        });
    return found;
}

} // namespace sales_flow
