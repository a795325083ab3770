#pragma once

#include "core/backend/api_future.h"
#include "core/backend/api_session.h"
#include "core/records/sale_identity.h"

#include <optional>

namespace sales_flow {

// The last sale this computer made: its number under "idXML", and the backend's account of it
// beside it ("lastSale"). The sales made since are read from that number on, which holds only while
// the backend's sale of that number is the one kept: a backend whose database was replaced or
// restored numbers its sales afresh.
class LastSaleKept final {
public:
    // Keeps `sale` as the last one made, both values in one write; a store that cannot keep them is
    // told in a snackbar and keeps the earlier ones.
    static void keep(const SaleIdentity& sale);
    // The number to read the sales made since from, asked as `session`: the kept one, when the
    // backend's sale of that number is the one kept (of a number kept without its account, by an
    // earlier version, any sale of that number is); nullopt when none is kept or the backend's sale
    // of that number is another one, or none. Fails when the backend could not tell.
    static ApiFuture<std::optional<qint64>> trusted(const ApiSession& session);

    LastSaleKept() = delete;
};

} // namespace sales_flow
