#pragma once

#include "core/controllers/sent_entry.h"

#include <memory>
#include <vector>

// The cash entries this window sent in the sessions still signed in, settled ones included: an
// entry whose answer was lost is told made only when the cashier's entries show more new ones like
// it than this window may have made itself (SentEntry::look). Those of a session that has ended
// are let go. While an entry's outcome is not known (under way, or told as one that may have been
// made), another that repeats it (EntryStep::repeats) is to be sent only once the operator has
// been told what the cashier's entries show of it, unless the operator already chose to send
// another like it. Lives on the UI thread, for the process: nothing of it is kept on disk.
class SentEntries final {
public:
    static SentEntries& instance();

    void add(std::shared_ptr<SentEntry> entry);
    // The operator chose to send another like `entry`: it is no longer asked about.
    void stopAskingAbout(const SentEntry* entry);
    // The entry whose outcome is not known that `step` repeats and that is still asked about; null
    // when none.
    std::shared_ptr<SentEntry> repeatedBy(const EntryStep& step);

    // The ids of the entries this window made, where their answers carried them.
    QSet<qint64> idsKnown() const;
    // How many of the entries this window sent may be among those like `lost` that the cashier's
    // entries list and did not before `lost` was sent (SentEntry::mayBeNewTo), `lost` included.
    int mayBeNewTo(const SentEntry& lost) const;

private:
    struct Sent {
        std::shared_ptr<SentEntry> entry;
        bool askedAbout = true;
    };

    SentEntries() = default;
    void forgetEndedSessions();

    std::vector<Sent> m_sent;
};
