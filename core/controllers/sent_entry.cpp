#include "core/controllers/sent_entry.h"

#include "core/backend/api_service.h"
#include "core/controllers/sent_entries.h"
#include "core/records/entries_cashier.h"

namespace {

QObject* application() {
    return QCoreApplication::instance();
}

// The moment of an event of this window's entries, in the order they happen: each one later than
// any before it.
quint64 nextMoment() {
    static quint64 last = 0;
    return ++last;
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

void post(const std::shared_ptr<SentEntry>& entry, const ApiFuture<bool>& posted) {
    const EntryStep& step = entry->step();
    ApiService::postEntries(step.categoryId, step.description, step.amount.toDouble(), step.operation,
                            step.askedIn.api)
        .then(application(), [entry, posted](const ApiResult<std::optional<qint64>>& answer) {
            if (!answer.ok())
                return posted.complete(answer.error());
            entry->settle(ChangeOutcome::Made, answer.value());
            posted.complete(true);
        });
}

} // namespace

ApiFuture<bool> SentEntry::send(const std::shared_ptr<SentEntry>& entry) {
    ApiFuture<bool> posted;
    entry->m_listAskedAt = nextMoment();
    const std::optional<qint64> cashierId = entry->m_step.cashierId;
    if (!cashierId) {
        post(entry, posted);
        return posted;
    }
    idsOfLike(entry->m_step, *cashierId)
        .then(application(), [entry, posted](const ApiResult<QSet<qint64>>& listed) {
            if (listed.ok())
                entry->m_listedBefore = listed.value();
            post(entry, posted);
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
        .then(application(), [seen, self = shared_from_this()](const ApiResult<QSet<qint64>>& listed) {
            if (!listed.ok())
                return seen.complete(listed.error());
            seen.complete(self->judge(listed.value()));
        });
    return seen;
}

Sighting SentEntry::judge(QSet<qint64> listedNow) const {
    // The entries of a session signed out of are no longer kept, so those that may be among the
    // listed ones are not all known any more.
    if (!m_step.askedIn.lasts())
        return Sighting::cannotTell(QStringLiteral("a sessão em que o pedido foi feito foi encerrada"));
    const SentEntries& sent = SentEntries::instance();
    listedNow.subtract(*m_listedBefore);
    listedNow.subtract(sent.idsKnown());
    if (listedNow.isEmpty())
        return Sighting::notFound();
    if (listedNow.size() >= sent.mayBeNewTo(*this))
        return Sighting::found();
    return Sighting::cannotTell(QStringLiteral(
        "nos lançamentos do caixa, nada distingue este pedido de outro igual feito neste computador"));
}

void SentEntry::settle(ChangeOutcome outcome, std::optional<qint64> id) {
    if (settled() || outcome == ChangeOutcome::Unknown)
        return;
    m_outcome = outcome;
    m_id = id;
    m_settledAt = nextMoment();
}

bool SentEntry::mayBeNewTo(const SentEntry& lost) const {
    if (m_id || m_outcome == ChangeOutcome::NotMade || !lost.m_step.mayBeListedAlike(m_step))
        return false;
    // Known made before that list was asked for, it was among the entries the list showed.
    return !(m_outcome == ChangeOutcome::Made && m_settledAt < lost.m_listAskedAt);
}
