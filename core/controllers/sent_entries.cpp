#include "core/controllers/sent_entries.h"

#include <algorithm>

SentEntries& SentEntries::instance() {
    static SentEntries entries;
    return entries;
}

void SentEntries::add(std::shared_ptr<SentEntry> entry) {
    forgetEndedSessions();
    m_sent.push_back({std::move(entry)});
}

void SentEntries::stopAskingAbout(const SentEntry* entry) {
    for (Sent& each : m_sent)
        if (each.entry.get() == entry)
            each.askedAbout = false;
}

std::shared_ptr<SentEntry> SentEntries::repeatedBy(const EntryStep& step) {
    forgetEndedSessions();
    const auto repeated = std::find_if(m_sent.begin(), m_sent.end(), [&step](const Sent& each) {
        return each.askedAbout && !each.entry->settled() && step.repeats(each.entry->step());
    });
    return repeated == m_sent.end() ? nullptr : repeated->entry;
}

QSet<qint64> SentEntries::idsKnown() const {
    QSet<qint64> ids;
    for (const Sent& each : m_sent)
        if (const std::optional<qint64> id = each.entry->id())
            ids.insert(*id);
    return ids;
}

int SentEntries::mayBeNewTo(const SentEntry& lost) const {
    // `lost` is one of them, whatever is known of it.
    return 1 + static_cast<int>(std::count_if(m_sent.begin(), m_sent.end(), [&lost](const Sent& each) {
               return each.entry.get() != &lost && each.entry->mayBeNewTo(lost);
           }));
}

void SentEntries::forgetEndedSessions() {
    // Those of a session signed out of are no one's to repeat, and their look-ups no longer go out.
    std::erase_if(m_sent, [](const Sent& each) { return !each.entry->step().askedIn.lasts(); });
}
