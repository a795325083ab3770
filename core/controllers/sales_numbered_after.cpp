/*
 * Reads sales one id at a time: each request is made from the previous answer's handler, and a
 * shared Reading carries the next id, the sales gathered and the future that is completed once.
 */
#include "core/controllers/sales_numbered_after.h"

#include "core/backend/api_service.h"
#include "core/controllers/sales_flow.h"

#include <memory>

namespace sales_flow {

bool noSaleNumbered(const ApiError& error) {
    // A 404 alone is not enough: refusedByBackend must also hold, or the read fails instead of
    // ending.
    return error.status == 404 && error.refusedByBackend();
}

namespace {

struct Reading {
    qint64 next;
    int most;
    ApiSession session;
    SalesNumberedAfter read;
    ApiFuture<SalesNumberedAfter> done;
};

void readNext(const std::shared_ptr<Reading>& reading) {
    const qint64 saleId = reading->next;
    ApiService::getSale(saleId, reading->session)
        .then(application(), [reading, saleId](const ApiResult<Sale>& answer) {
            // Checked before answeredSale, so the backend's not-found ends the read with the sales
            // gathered so far rather than failing it.
            if (!answer.ok() && noSaleNumbered(answer.error())) {
                reading->read.reachedTheEnd = true;
                return reading->done.complete(reading->read);
            }
            const ApiResult<Sale> sale = answeredSale(saleId, answer);
            if (!sale.ok())
                return reading->done.complete(sale.error());
            reading->read.sales << sale.value();
            // With most 16 after sale 100, ids 101 to 116 are read and the read stops with
            // reachedTheEnd false.
            if (reading->read.sales.size() == reading->most)
                return reading->done.complete(reading->read);
            ++reading->next;
            readNext(reading);
        });
}

} // namespace

ApiFuture<SalesNumberedAfter> readSalesNumberedAfter(qint64 saleId, int most, const ApiSession& session) {
    auto reading = std::make_shared<Reading>(Reading{saleId + 1, most, session, {}, {}});
    readNext(reading);
    return reading->done;
}

} // namespace sales_flow
