#pragma once

#include "core/backend/api_future.h"
#include "core/backend/api_session.h"
#include "core/records/sale.h"

#include <QList>

namespace sales_flow {

// The sales the backend numbered after a given one, asked for one by one by their ids. The
// backend numbers its sales in the order it makes them, so these are the sales made since.
struct SalesNumberedAfter {
    QList<Sale> sales;          // in the order of their numbers, each the one after the one before
    bool reachedTheEnd = false; // the number after the last one has no sale (false: stopped at `most`)

    // The number of the last sale read, or `from` when none was.
    qint64 lastIdOr(qint64 from) const { return sales.isEmpty() ? from : sales.last().id.value_or(from); }
};

// Whether a failed read of a sale by its number says the backend has no sale of that number: its
// own "not found" (a 404 in its words); a proxy's or a web server's says nothing of the sale.
bool noSaleNumbered(const ApiError& error);

// Reads the sales numbered after `saleId`, at most `most`, until a number has none: the backend's
// own "not found" (a 404 in its words), asked as `session`. Fails with the first answer that is
// anything else.
ApiFuture<SalesNumberedAfter> readSalesNumberedAfter(qint64 saleId, int most, const ApiSession& session);

} // namespace sales_flow
