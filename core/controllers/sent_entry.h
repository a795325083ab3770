#pragma once

#include "core/backend/api_future.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/entry_step.h"

#include <QSet>

#include <memory>
#include <optional>

// A cash entry sent to the backend, with what tells it apart from the earlier entries of its kind
// and amount on its cashier, which nothing in an entry itself does: the entries of that kind and
// amount that the cashier's list showed just before it was sent. Lives on the UI thread.
class SentEntry final {
public:
    explicit SentEntry(EntryStep step) : m_step(std::move(step)) {}

    const EntryStep& step() const { return m_step; }

    // Reads the cashier's entries, then posts the entry, both as the session it was asked in;
    // completes with the post's outcome. A list that cannot be read holds nothing up: the entry
    // is posted all the same, and no look-up can then tell whether it was made.
    static ApiFuture<bool> send(const std::shared_ptr<SentEntry>& entry);

    // What the cashier's entries, read as the session the entry was asked in, show of it now:
    // found when they list one like it that they did not list before it was sent; it cannot tell
    // when that earlier list is not known, nor when the cashier is not. Fails as the list's read does.
    ApiFuture<Sighting> look() const;

private:
    EntryStep m_step;
    std::optional<QSet<qint64>> m_listedBefore; // the ids; none until read, or when it could not be
};
