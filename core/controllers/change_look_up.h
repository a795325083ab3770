#pragma once

#include "core/backend/api_future.h"

#include <QString>

#include <functional>
#include <optional>

// What became of a change sent to the backend whose answer did not confirm it, told by the
// request's failure and, when that does not tell, by looking the change up on the backend.
//
// - A plain refusal (a 4xx in the backend's own words), or a request of which nothing went out
//   (the connection refused, the host not found, the secure connection not made): not made; the
//   backend is not asked.
// - An answer of the backend's own that does not tell (its JSON, with a status below 500, of
//   another shape than expected): the backend has done with the request, so one look-up tells;
//   not finding the change means not made.
// - No answer of the backend's own to a request that went out (the deadline passed, the connection
//   dropped, any 5xx, an empty or unreadable answer): a gateway or a load balancer in front of the
//   backend answers so at once while the request may still reach it, so the backend may still be
//   making the change, and not finding it yet proves nothing. It is looked up at once, and when it
//   is not there, once more after a pause as long as the request deadline (on
//   runtime::Scheduler), unless the caller asks for one look; still not there, the outcome is
//   unknown.
//
// A look-up that fails, or whose answer cannot tell, leaves the outcome unknown.

enum class ChangeOutcome { Made, NotMade, Unknown };

// What one answer of a look-up shows of the change.
struct Sighting {
    enum class Kind { Found, NotFound, CannotTell };
    Kind kind = Kind::NotFound;
    QString why; // CannotTell: why this answer cannot tell, as the operator reads it

    static Sighting found() { return {Kind::Found, {}}; }
    static Sighting notFound() { return {Kind::NotFound, {}}; }
    static Sighting cannotTell(const QString& why) { return {Kind::CannotTell, why}; }
};

template <class T> struct CheckedChange {
    ChangeOutcome outcome = ChangeOutcome::Unknown;
    std::optional<T> seen; // Made by a look-up: the answer that showed the change
    QString whyUnknown;    // Unknown: why nothing could tell (the look-up's failure, ...), in Portuguese
};

namespace change_look_up {

enum class Looks { None, Once, TwiceIfMissing };
// How many look-ups the failure of the change's request calls for (see above).
Looks looksFor(const ApiError& failure);
// Runs `task` after the pause between the two look-ups of a change that may still be under way.
void afterPause(std::function<void()> task);
// Why the outcome is unknown when the change was looked up twice and not found.
QString stillUnderWay();
QObject* context();

template <class T> struct Looking {
    std::function<ApiFuture<T>()> lookUp;
    std::function<Sighting(const T&)> judge;
    std::function<void(const CheckedChange<T>&)> done;
    bool mayStillBeUnderWay = false;

    void look(bool lookedBefore) const {
        lookUp().then(context(), [self = *this, lookedBefore](const ApiResult<T>& answer) {
            self.weigh(answer, lookedBefore);
        });
    }

    void weigh(const ApiResult<T>& answer, bool lookedBefore) const {
        if (!answer.ok())
            return done({ChangeOutcome::Unknown, std::nullopt, answer.error().reason()});
        const Sighting sighting = judge(answer.value());
        if (sighting.kind == Sighting::Kind::Found)
            return done({ChangeOutcome::Made, answer.value(), {}});
        if (sighting.kind == Sighting::Kind::CannotTell)
            return done({ChangeOutcome::Unknown, std::nullopt, sighting.why});
        if (!mayStillBeUnderWay)
            return done({ChangeOutcome::NotMade, std::nullopt, {}});
        if (lookedBefore)
            return done({ChangeOutcome::Unknown, std::nullopt, stillUnderWay()});
        afterPause([self = *this] { self.look(true); });
    }
};

} // namespace change_look_up

// Settles a change whose request failed with `failure`: `lookUp` asks the backend about it (each
// time it is called) and `judge` reads what its answer shows. `done` runs once, on the UI thread:
// inside this call when the failure alone tells (not made), otherwise when the look-ups have
// told. Whatever holds the caller's work until the outcome is known is to be captured by `done`.
// Without `lookAgain`, a change that may still be under way and is not there at once is unknown
// at once: for a change whose repetition is itself looked up first, the operator is told without
// the pause.
template <class T>
void lookUpChange(const ApiError& failure, std::function<ApiFuture<T>()> lookUp,
                  std::function<Sighting(const T&)> judge, std::function<void(const CheckedChange<T>&)> done,
                  bool lookAgain = true) {
    using change_look_up::Looks;
    const Looks looks = change_look_up::looksFor(failure);
    if (looks == Looks::None)
        return done({ChangeOutcome::NotMade, std::nullopt, {}});
    change_look_up::Looking<T>{std::move(lookUp), std::move(judge), std::move(done),
                               looks == Looks::TwiceIfMissing}
        .look(/*lookedBefore=*/!lookAgain);
}
