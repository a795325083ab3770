/*
 * Keeps one process-wide list of sent entries whose outcome is unknown; callers add and forget
 * them, and repeatedBy first drops those whose session ended, then matches the new step against
 * the rest.
 */
#include "core/controllers/unsettled_entries.h"

#include <algorithm>

UnsettledEntries& UnsettledEntries::instance() {
    static UnsettledEntries entries;
    return entries;
}

void UnsettledEntries::add(std::shared_ptr<const SentEntry> entry) {
    m_entries.push_back(std::move(entry));
}

void UnsettledEntries::forget(const SentEntry* entry) {
    // Drops every element pointing to `entry`; an entry not held leaves the list unchanged.
    std::erase_if(m_entries, [entry](const auto& each) { return each.get() == entry; });
}

std::shared_ptr<const SentEntry> UnsettledEntries::repeatedBy(const EntryStep& step) {
    // Those of a session signed out of are no one's to repeat any more.
    std::erase_if(m_entries, [](const auto& each) { return !each->step().askedIn.lasts(); });
    // When several match, the earliest added is returned.
    const auto repeated = std::find_if(m_entries.begin(), m_entries.end(),
                                       [&step](const auto& each) { return step.repeats(each->step()); });
    return repeated == m_entries.end() ? nullptr : *repeated;
}
