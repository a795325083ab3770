#pragma once

#include "core/backend/api_future.h"
#include "core/controllers/change_look_up.h"
#include "core/controllers/entry_step.h"

#include <QSet>

#include <memory>
#include <optional>

// A cash entry sent to the backend, with what tells it apart from the earlier entries of its kind
// and amount on its cashier, which nothing in an entry itself does: the entries of that kind and
// amount that the cashier's list showed just before it was sent; and what this window knows of
// its outcome. Lives on the UI thread.
class SentEntry final : public std::enable_shared_from_this<SentEntry> {
public:
    explicit SentEntry(EntryStep step) : m_step(std::move(step)) {}

    const EntryStep& step() const { return m_step; }
    // Whether its outcome is known: made (its answer was read, or a look-up found it) or not.
    bool settled() const { return m_outcome != ChangeOutcome::Unknown; }

    // Reads the cashier's entries, then posts the entry, both as the session it was asked in;
    // completes with the post's outcome, keeping the entry's id when its answer carries it. A list
    // that cannot be read holds nothing up: the entry is posted all the same, and no look-up can
    // then tell whether it was made.
    static ApiFuture<bool> send(const std::shared_ptr<SentEntry>& entry);

    // What the cashier's entries, read as the session the entry was asked in, show of it now: of
    // the entries like it that they list and did not list before it was sent, those this window
    // knows it made by their ids left out, none means not found. Nothing tells which of the rest
    // is its own, so it is found only when they are at least as many as the entries this window
    // sent that may be among them (SentEntries::mayBeNewTo), itself included; fewer cannot tell.
    // Nor can it tell when that earlier list is not known, nor when the cashier is not, nor once
    // its session has ended. Fails as the list's read does.
    ApiFuture<Sighting> look() const;

    // What became of it, once known: made (with the id its answer carried, if any), or not made.
    // The first known outcome stays.
    void settle(ChangeOutcome outcome, std::optional<qint64> id = std::nullopt);

    // The id the backend gave it, when its answer carried one.
    std::optional<qint64> id() const { return m_id; }
    // Whether it may be one of the entries like `lost` that the cashier's entries list now and did
    // not list before `lost` was sent, with nothing to tell it from `lost`'s own: its id is not
    // known, it may be listed alike, and it was neither refused nor known made before `lost`'s
    // earlier list was asked for.
    bool mayBeNewTo(const SentEntry& lost) const;

private:
    Sighting judge(QSet<qint64> listedNow) const;

    EntryStep m_step;
    std::optional<QSet<qint64>> m_listedBefore; // the ids; none until read, or when it could not be
    // When the earlier list was asked for, in the order of this window's entries' events.
    quint64 m_listAskedAt = 0;
    std::optional<qint64> m_id;
    ChangeOutcome m_outcome = ChangeOutcome::Unknown;
    quint64 m_settledAt = 0;
};
