#pragma once

#include <QString>

#include <optional>

// The session number of a SAT call whose reply was lost and whose outcome the device did not
// tell either. It is kept in a file of the application-data folder, beside the sale's fiscal
// files, so that it survives a restart: the next attempt asks the device about it before
// sending anything again.
class KeptSatSession final {
public:
    // "sale_<id>_sat_session.txt", of a sale's CF-e.
    static QString ofIssue(qint64 saleId);
    // "cancel_sale_<id>_sat_session.txt", of the cancellation of a sale's CF-e.
    static QString ofCancellation(qint64 saleId);

    // The number kept in `fileName`; nullopt when there is none.
    static std::optional<int> read(const QString& fileName);
    static void keep(const QString& fileName, int session);
    // Once the device has told what came of it.
    static void forget(const QString& fileName);

    KeptSatSession() = delete;
};
