#pragma once

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <unordered_set>

// The session numbers of the calls to the SAT device. The device keeps the reply of every
// session under its number and may answer a number used again with the reply it kept, which
// would pass for the answer to the new call: every number drawn differs from the last ones
// drawn, from those of the calls whose outcome is still kept on the disk (KeptSatSession) and
// from those the caller names. The last ones drawn are kept in a file of the application-data
// folder, so that a restart does not bring them back. Thread-safe.
class SatSessionNumbers final {
public:
    // Offers a number, meant to be from 10000 to 99999; an offer out of that range is not taken.
    using Source = std::function<int()>;
    // How many of the last numbers drawn are never drawn again.
    static constexpr std::size_t kRemembered = 100;
    // Where the process's numbers are kept.
    static inline const QString kFileName = QStringLiteral("sat_recent_sessions.txt");

    // `fileName`: the file of the application-data folder the numbers are kept in, one a line,
    // beside the sessions kept for calls whose outcome is not recorded yet; empty: the numbers
    // are kept in memory only, and no kept session is looked for.
    explicit SatSessionNumbers(Source source, QString fileName = {});

    // A number from 10000 to 99999 that is none of the last kRemembered drawn (by this process,
    // or kept in the file), of the kept sessions nor of `avoid`; it is remembered, in the file
    // too, from now on. The source's offer is taken when it is free; a source that keeps offering
    // taken numbers is asked a bounded number of times, and the draw then takes the next free
    // number after its last offer. The file is read only when it is a regular file of a few KiB,
    // and only its last kRemembered session numbers count; the kept sessions are read the same
    // way. A file that cannot be read or written is written to the console and stops nothing: the
    // numbers of this process are still avoided, and a reply the device kept for an older number
    // is checked against the sale it is taken for. Throws FiscalError when `avoid` leaves no
    // number free.
    int next(std::initializer_list<int> avoid = {});

    // The process's numbers, drawn from one generator seeded by the system, kept in kFileName.
    static SatSessionNumbers& shared();

private:
    // The numbers no draw may take now, besides `avoid`.
    std::unordered_set<int> taken() const;
    int firstFree(const std::unordered_set<int>& taken);
    // Adds the last numbers the file holds to those of this process, kRemembered in all at most.
    void recallKept();
    void remember(int number);
    void keep() const;

    Source m_source;
    QString m_fileName;
    std::mutex m_mutex;
    std::deque<int> m_recent; // oldest first; kRemembered at most
};
