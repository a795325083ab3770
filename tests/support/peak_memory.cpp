#include "support/peak_memory.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace testsupport {
namespace {

// A size of /proc/self/status ("VmHWM:"), in bytes; -1 when missing.
qint64 statusBytes(const std::string& field) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind(field, 0) == 0)
            return std::stoll(line.substr(field.size())) * 1024; // "VmHWM:    1234 kB"
    }
    return -1;
}

} // namespace

PeakMemory::PeakMemory() {
    // "5" sets the high-water mark to the resident memory of the moment.
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5" << std::flush;
    EXPECT_TRUE(clear.good()) << "the peak of resident memory cannot be reset";
    m_start = statusBytes("VmHWM:");
    EXPECT_GT(m_start, 0);
}

qint64 PeakMemory::growth() const {
    return statusBytes("VmHWM:") - m_start;
}

} // namespace testsupport
