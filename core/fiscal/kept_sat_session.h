#pragma once

#include "platform/file_system.h"

#include <QString>

#include <optional>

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
    // Writes `session` into `fileName` and waits until it is on the disk; why not, otherwise.
    static platform::FileOutcome keep(const QString& fileName, int session);
    // Once what came of the session is recorded. A failure is only written to the console: the
    // session left behind makes the next attempt ask the device first, which costs a question.
    static void forget(const QString& fileName);

    KeptSatSession() = delete;
};
