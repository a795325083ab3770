#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <initializer_list>
#include <mutex>

// The session numbers of the calls to the SAT device. The device keeps the reply of every
// session under its number and may answer a number used again with the reply it kept, which
// would pass for the answer to the new call: every number drawn differs from the last ones
// drawn in this process and from those the caller names. Thread-safe.
class SatSessionNumbers final {
public:
    // Draws a number from 10000 to 99999.
    using Source = std::function<int()>;
    // How many of the last numbers drawn are never drawn again.
    static constexpr std::size_t kRemembered = 100;

    explicit SatSessionNumbers(Source source);

    // A number of the source that is none of the last kRemembered drawn nor in `avoid`; it is
    // remembered from now on.
    int next(std::initializer_list<int> avoid = {});

    // The process's numbers, drawn from one generator seeded by the system.
    static SatSessionNumbers& shared();

private:
    bool taken(int number, std::initializer_list<int> avoid) const;

    Source m_source;
    std::mutex m_mutex;
    std::deque<int> m_recent;
};
