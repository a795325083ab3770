#include "core/controllers/sent_entry.h"

#include "core/backend/api_service.h"
#include "core/records/entries_cashier.h"

namespace {

QObject* application() {
    return QCoreApplication::instance();
}

// The ids of the entries like `step` that its cashier's list shows, read as its session.
ApiFuture<QSet<qint64>> idsOfLike(const EntryStep& step, qint64 cashierId) {
    ApiFuture<QSet<qint64>> ids;
    ApiService::getEntries(cashierId, step.askedIn.api)
        .then(application(), [ids, step](const ApiResult<QList<EntriesCashier>>& listed) {
            if (!listed.ok())
                return ids.complete(listed.error());
            QSet<qint64> like;
            for (const EntriesCashier& entry : listed.value())
                if (entry.id && step.isLike(entry))
                    like.insert(*entry.id);
            ids.complete(like);
        });
    return ids;
}

ApiFuture<bool> post(const EntryStep& step) {
    return ApiService::postEntries(step.categoryId, step.description, step.amount.toDouble(), step.operation,
                                   step.askedIn.api);
}

} // namespace

ApiFuture<bool> SentEntry::send(const std::shared_ptr<SentEntry>& entry) {
    const std::optional<qint64> cashierId = entry->m_step.cashierId;
    if (!cashierId)
        return post(entry->m_step);
    ApiFuture<bool> posted;
    idsOfLike(entry->m_step, *cashierId)
        .then(application(), [entry, posted](const ApiResult<QSet<qint64>>& listed) {
            if (listed.ok())
                entry->m_listedBefore = listed.value();
            post(entry->m_step).then(application(), [posted](const ApiResult<bool>& result) {
                posted.complete(result);
            });
        });
    return posted;
}

ApiFuture<Sighting> SentEntry::look() const {
    if (!m_step.cashierId)
        return ApiFuture<Sighting>::finished(
            Sighting::cannotTell(QStringLiteral("o caixa do pedido não é conhecido")));
    if (!m_listedBefore)
        return ApiFuture<Sighting>::finished(Sighting::cannotTell(
            QStringLiteral("os lançamentos do caixa não puderam ser lidos antes do envio")));
    ApiFuture<Sighting> seen;
    idsOfLike(m_step, *m_step.cashierId)
        .then(application(), [seen, before = *m_listedBefore](const ApiResult<QSet<qint64>>& listed) {
            if (!listed.ok())
                return seen.complete(listed.error());
            QSet<qint64> since = listed.value();
            seen.complete(since.subtract(before).isEmpty() ? Sighting::notFound() : Sighting::found());
        });
    return seen;
}
