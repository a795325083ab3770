#include "core/backend/api_service.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/sale_content.h"
#include "core/controllers/sales_flow.h"

// Whether the backend made a sale whose post was not answered plainly, told by the cashier's sales.
// The backend gives them whole, in one list, which is also how the newest sale before the post is
// had: one request.
namespace sales_flow {
namespace {

const QString kSeveralLikeIt = QStringLiteral("há mais de uma venda igual a esta no caixa");
const QString kOneLikeItMaybeEarlier =
    QStringLiteral("há uma venda igual a esta no caixa, que pode ser anterior");

// The ids of the sales of the cashier that can be the one posted: of its content and, when the
// sales before it are known, newer than all of them.
QList<qint64> candidates(const QList<Sale>& sales, const SalesBefore& before, const SaleContent& posted) {
    QList<qint64> ids;
    for (const Sale& sale : sales) {
        const bool newer = !before.known || !before.newestId || (sale.id && *sale.id > *before.newestId);
        if (sale.id && newer && SaleContent::of(sale) == posted)
            ids << *sale.id;
    }
    return ids;
}

// One candidate is this post only when nothing earlier can have it; several are this post and
// another workstation's of the same content, with nothing to tell which is which.
Sighting sightingOf(const QList<qint64>& ids, const SalesBefore& before) {
    if (ids.isEmpty())
        return Sighting::notFound();
    if (ids.size() > 1)
        return Sighting::cannotTell(kSeveralLikeIt);
    return before.known ? Sighting::found() : Sighting::cannotTell(kOneLikeItMaybeEarlier);
}

} // namespace

ApiFuture<SalesBefore> listSalesBefore(qint64 cashierId, const ApiSession& session) {
    ApiFuture<SalesBefore> listed;
    ApiService::getSaleByCashier(cashierId, session)
        .then(application(), [listed, cashierId](const ApiResult<QList<Sale>>& sales) {
            if (!sales.ok()) {
                console(QStringLiteral("Sales of cashier %1 not listed before a sale: %2")
                            .arg(cashierId)
                            .arg(sales.error().message));
                return listed.complete(SalesBefore{});
            }
            SalesBefore before{true, std::nullopt};
            for (const Sale& sale : sales.value())
                if (sale.id && (!before.newestId || *sale.id > *before.newestId))
                    before.newestId = sale.id;
            listed.complete(before);
        });
    return listed;
}

void lookUpPostedSale(const ApiError& failure, qint64 cashierId, const SalesBefore& before,
                      const SaleContent& posted, const ApiSession& session,
                      std::function<void(const CheckedChange<qint64>&)> done) {
    using Candidates = QList<qint64>;
    lookUpChange<Candidates>(
        failure,
        [cashierId, before, posted, session] {
            ApiFuture<Candidates> found;
            ApiService::getSaleByCashier(cashierId, session)
                .then(application(), [found, before, posted](const ApiResult<QList<Sale>>& sales) {
                    if (sales.ok())
                        found.complete(candidates(sales.value(), before, posted));
                    else
                        found.complete(sales.error());
                });
            return found;
        },
        [before](const Candidates& ids) { return sightingOf(ids, before); },
        [done = std::move(done)](const CheckedChange<Candidates>& checked) {
            done({checked.outcome, checked.seen ? std::optional<qint64>(checked.seen->front()) : std::nullopt,
                  checked.whyUnknown});
        });
}

} // namespace sales_flow
