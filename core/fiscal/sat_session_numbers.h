#pragma once

#include <QString>

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>

// The session numbers of the calls to the SAT device. The device keeps the reply of every
// session under its number and may answer a number used again with the reply it kept, which
// would pass for the answer to the new call: every number drawn differs from the last ones
// drawn and from those the caller names. The last ones drawn are kept in a file of the
// application-data folder, so that a restart does not bring them back. Thread-safe.
class SatSessionNumbers final {
public:
    // Draws a number from 10000 to 99999.
    using Source = std::function<int()>;
    // How many of the last numbers drawn are never drawn again.
    static constexpr std::size_t kRemembered = 100;
    // Where the process's numbers are kept.
    static inline const QString kFileName = QStringLiteral("sat_recent_sessions.txt");

    // `fileName`: the file of the application-data folder the numbers are kept in, one a line;
    // empty: they are kept in memory only.
    explicit SatSessionNumbers(Source source, QString fileName = {});

    // A number of the source that is none of the last kRemembered drawn (by this process, or
    // kept in the file) nor in `avoid`; it is remembered, in the file too, from now on. A file
    // that cannot be read or written is written to the console and stops nothing: the numbers
    // of this process are still avoided, and a reply the device kept for an older number is
    // checked against the sale it is taken for.
    int next(std::initializer_list<int> avoid = {});

    // The process's numbers, drawn from one generator seeded by the system, kept in kFileName.
    static SatSessionNumbers& shared();

private:
    bool taken(int number, std::initializer_list<int> avoid) const;
    // Adds the numbers the file holds to those of this process.
    void recallKept();
    void keep() const;

    Source m_source;
    QString m_fileName;
    std::mutex m_mutex;
    std::deque<int> m_recent; // oldest first
};
