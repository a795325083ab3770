#pragma once

#include "core/controllers/sent_entry.h"

#include <memory>
#include <vector>

// The cash entries sent whose outcome is not known yet: under way, or told as ones that may have
// been made. Another entry that repeats one of them (EntryStep::repeats) is to be sent only once
// the operator has been told what the cashier's entries show of it. An entry is forgotten once its
// outcome is known, once the operator chose to send another like it, and once the session it was
// asked in has ended. Lives on the UI thread, for the process: nothing of it is kept on disk.
class UnsettledEntries final {
public:
    static UnsettledEntries& instance();

    void add(std::shared_ptr<const SentEntry> entry);
    void forget(const SentEntry* entry);
    // The unsettled entry that `step` repeats; null when none.
    std::shared_ptr<const SentEntry> repeatedBy(const EntryStep& step);

private:
    UnsettledEntries() = default;

    std::vector<std::shared_ptr<const SentEntry>> m_entries;
};
