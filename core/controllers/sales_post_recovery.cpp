#include "core/backend/api_service.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/last_sale_kept.h"
#include "core/controllers/sale_content.h"
#include "core/controllers/sales_flow.h"
#include "core/controllers/sales_numbered_after.h"

// Whether the backend made a sale whose post was not answered plainly. The backend numbers its
// sales in the order it makes them: what came before a post is the sales numbered up to the
// newest known then, and the sale posted, if made, is numbered after it. Those are read one by
// one, by their ids, so that a sale costs the same on a busy cashier as on a new one; the
// cashier's whole list (megabytes on a busy day) is read only when that cannot tell.
namespace sales_flow {
namespace {

// A few sales of other workstations between two of this one's are read one by one; more, and the
// cashier's list costs less.
constexpr int kMostSalesReadOneByOne = 16;

const QString kSeveralLikeIt = QStringLiteral("há mais de uma venda igual a esta no caixa");
const QString kOneLikeItMaybeEarlier =
    QStringLiteral("há uma venda igual a esta no caixa, que pode ser anterior");

// The sales of the cashier a look-up found of the content posted, numbered after those before
// the post.
struct LikeThePosted {
    QList<SaleIdentity> sales;
    bool mayBeEarlier = false; // one of them may have been made before the post
};

bool isLikeThePosted(const Sale& sale, qint64 cashierId, const SaleContent& posted) {
    return sale.id && sale.cashier_id == cashierId && SaleContent::of(sale) == posted;
}

void addIfLikeThePosted(LikeThePosted& like, const Sale& sale, qint64 cashierId, const SaleContent& posted) {
    if (isLikeThePosted(sale, cashierId, posted))
        like.sales << *SaleIdentity::of(sale);
}

// One of the content posted is this post only when nothing earlier can be it; several are this
// post and another workstation's of the same content, with nothing to tell which is which.
Sighting sightingOf(const LikeThePosted& like) {
    if (like.sales.isEmpty())
        return Sighting::notFound();
    if (like.sales.size() > 1)
        return Sighting::cannotTell(kSeveralLikeIt);
    return like.mayBeEarlier ? Sighting::cannotTell(kOneLikeItMaybeEarlier) : Sighting::found();
}

template <class T> void passOn(ApiFuture<T> from, ApiFuture<T> to) {
    from.then(application(), [to](const ApiResult<T>& result) { to.complete(result); });
}

// What came before, told by the cashier's list; `readUpTo` is the newest sale already read.
ApiFuture<SalesBefore> salesBeforeByTheList(qint64 cashierId, std::optional<qint64> readUpTo,
                                            const ApiSession& session) {
    ApiFuture<SalesBefore> before;
    ApiService::getSaleContentsByCashier(cashierId, session)
        .then(application(), [before, cashierId, readUpTo](const ApiResult<QList<Sale>>& sales) {
            if (!sales.ok()) {
                console(QStringLiteral("Sales of cashier %1 not listed before a sale: %2")
                            .arg(cashierId)
                            .arg(sales.error().message));
                return before.complete(SalesBefore{});
            }
            SalesBefore known{true, readUpTo};
            for (const Sale& sale : sales.value())
                if (sale.id && (!known.newestId || *sale.id > *known.newestId))
                    known.newestId = sale.id;
            before.complete(known);
        });
    return before;
}

// The sales like the posted one in the cashier's list.
ApiFuture<LikeThePosted> likeThePostedInTheList(qint64 cashierId, const SalesBefore& before,
                                                const SaleContent& posted, const ApiSession& session) {
    ApiFuture<LikeThePosted> found;
    ApiService::getSaleContentsByCashier(cashierId, session)
        .then(application(), [found, cashierId, before, posted](const ApiResult<QList<Sale>>& sales) {
            if (!sales.ok())
                return found.complete(sales.error());
            LikeThePosted like{{}, !before.known};
            for (const Sale& sale : sales.value())
                if (!before.known || !before.newestId || sale.id > before.newestId)
                    addIfLikeThePosted(like, sale, cashierId, posted);
            found.complete(like);
        });
    return found;
}

// The sales like the posted one numbered after `newestId`, read one by one. A backend may leave a
// number without a sale it shows (one it numbered and then refused, another company's), and a
// sale made past it is not read so: when not finding it is final (`notFoundIsFinal`), that is
// told by the cashier's list, where one found past such a gap may as well be one made before
// the post.
ApiFuture<LikeThePosted> likeThePostedAfter(qint64 newestId, qint64 cashierId, const SalesBefore& before,
                                            const SaleContent& posted, bool notFoundIsFinal,
                                            const ApiSession& session) {
    ApiFuture<LikeThePosted> found;
    readSalesNumberedAfter(newestId, kMostSalesReadOneByOne, session)
        .then(application(), [found, cashierId, before, posted, notFoundIsFinal,
                              session](const ApiResult<SalesNumberedAfter>& read) {
            if (!read.ok())
                return found.complete(read.error());
            if (!read.value().reachedTheEnd)
                return passOn(likeThePostedInTheList(cashierId, before, posted, session), found);
            LikeThePosted like;
            for (const Sale& sale : read.value().sales)
                addIfLikeThePosted(like, sale, cashierId, posted);
            if (!like.sales.isEmpty() || !notFoundIsFinal)
                return found.complete(like);
            likeThePostedInTheList(cashierId, before, posted, session)
                .then(application(), [found](const ApiResult<LikeThePosted>& listed) {
                    if (!listed.ok())
                        return found.complete(listed.error());
                    found.complete(LikeThePosted{listed.value().sales, true});
                });
        });
    return found;
}

// What came before, told by the sales numbered after `kept`, the last sale this computer made.
ApiFuture<SalesBefore> salesBeforeKept(qint64 kept, qint64 cashierId, const ApiSession& session) {
    ApiFuture<SalesBefore> before;
    readSalesNumberedAfter(kept, kMostSalesReadOneByOne, session)
        .then(application(), [before, cashierId, kept, session](const ApiResult<SalesNumberedAfter>& read) {
            if (!read.ok()) {
                console(QStringLiteral("Sales after %1 not read before a sale: %2")
                            .arg(kept)
                            .arg(read.error().message));
                return before.complete(SalesBefore{});
            }
            const qint64 newest = read.value().lastIdOr(kept);
            if (read.value().reachedTheEnd)
                return before.complete(SalesBefore{true, newest});
            passOn(salesBeforeByTheList(cashierId, newest, session), before);
        });
    return before;
}

} // namespace

ApiFuture<SalesBefore> salesBefore(qint64 cashierId, const ApiSession& session) {
    ApiFuture<SalesBefore> before;
    LastSaleKept::trusted(session).then(application(), [before, cashierId, session](
                                                           const ApiResult<std::optional<qint64>>& kept) {
        if (!kept.ok()) {
            console(
                QStringLiteral("The last sale kept not checked before a sale: %1").arg(kept.error().message));
            return before.complete(SalesBefore{});
        }
        passOn(kept.value() ? salesBeforeKept(*kept.value(), cashierId, session)
                            : salesBeforeByTheList(cashierId, std::nullopt, session),
               before);
    });
    return before;
}

void lookUpPostedSale(const ApiError& failure, qint64 cashierId, const SalesBefore& before,
                      const SaleContent& posted, const ApiSession& session,
                      std::function<void(const CheckedChange<SaleIdentity>&)> done) {
    // A sale whose request may still be under way is looked for again when not found, and is
    // never told not made: only a single look-up's "not found" is final.
    const bool notFoundIsFinal = change_look_up::looksFor(failure) == change_look_up::Looks::Once;
    lookUpChange<LikeThePosted>(
        failure,
        [cashierId, before, posted, notFoundIsFinal, session] {
            return before.known && before.newestId
                       ? likeThePostedAfter(*before.newestId, cashierId, before, posted, notFoundIsFinal,
                                            session)
                       : likeThePostedInTheList(cashierId, before, posted, session);
        },
        sightingOf,
        [done = std::move(done)](const CheckedChange<LikeThePosted>& checked) {
            done({checked.outcome,
                  checked.seen ? std::optional<SaleIdentity>(checked.seen->sales.front()) : std::nullopt,
                  checked.whyUnknown});
        });
}

} // namespace sales_flow
