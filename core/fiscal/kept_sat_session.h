#pragma once

#include "platform/file_system.h"

#include <QString>

#include <optional>
#include <vector>

// The session number of a SAT call whose outcome is not recorded yet. It is written down, on
// the disk, before the call is sent and stays until what the device did is recorded (the
// fiscal file written), in a file of the application-data folder beside the sale's fiscal
// files: a reply that is lost, or an application that ends while it waits, leaves it behind,
// and the next attempt asks the device about it before sending anything again.
class KeptSatSession final {
public:
    // "sale_<id>_sat_session.txt", of a sale's CF-e.
    static QString ofIssue(qint64 saleId);
    // "cancel_sale_<id>_sat_session.txt", of the cancellation of a sale's CF-e.
    static QString ofCancellation(qint64 saleId);

    // The number kept in `fileName`; nullopt when there is none.
    static std::optional<int> read(const QString& fileName);
    // The numbers kept for every sale's issue and cancellation, then those set aside as another
    // sale's, read from kMostListed files in all at most (more are written to the console):
    // sessions whose outcome nobody recorded yet, and sessions the device answers with another
    // sale's document, which a new call must not take.
    static std::vector<int> allKept();
    // Far more than are ever left: each stands for a sale whose fiscal step is still open, or for
    // one of a backend replaced since.
    static constexpr int kMostListed = 200;
    // Writes `session` into `fileName` and waits until it is on the disk; why not, otherwise.
    static platform::FileOutcome keep(const QString& fileName, int session);
    // Once what came of the session is recorded. A failure is only written to the console: the
    // session left behind makes the next attempt ask the device first, which costs a question.
    static void forget(const QString& fileName);

    KeptSatSession() = delete;
};
