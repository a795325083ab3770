#pragma once

#include <QtGlobal>

namespace testsupport {

// How much more memory this process came to hold, at its peak, since the probe was made: the
// kernel's high-water mark of resident memory, brought down to the present when the probe starts.
// Everything the process does counts, its other threads too, so compare with a generous margin.
class PeakMemory final {
public:
    // Fails the test when the high-water mark cannot be brought down.
    PeakMemory();
    // In bytes.
    qint64 growth() const;

private:
    qint64 m_start;
};

} // namespace testsupport
