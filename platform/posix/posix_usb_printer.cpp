/*
 * Opens a USB printer found through the usbmisc class of a sysfs tree and drives its device node
 * as a non-blocking descriptor with time-bounded writes and reads. openUsbPrinter lists the lpN
 * interfaces in number order, builds each one's "VID_xxxx&PID_yyyy" from the idVendor and
 * idProduct of its parent USB device, and opens the node of the first whose id contains the
 * caller's text. Both the sysfs root and the device folder can be redirected through environment
 * variables. The returned PosixUsbPrinter owns the descriptor and closes it when destroyed.
 */
#include "platform/usb_printer.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// An empty variable counts as unset, so the fallback is used.
std::string envOr(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

// Waits until `fd` is ready for `events` or `timeoutMs` passes; retries on signals.
int waitFor(int fd, short events, int timeoutMs) {
    pollfd entry{fd, events, 0};
    // The deadline is fixed once, so a poll interrupted by a signal is retried only for the time
    // left rather than the whole timeout.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // A negative remainder is clamped to 0, so poll only checks readiness; a timeoutMs of 0
        // therefore never blocks.
        const int ready = ::poll(&entry, 1, static_cast<int>(std::max<long long>(0, left.count())));
        // Returns poll's own result: positive when ready, 0 on timeout, -1 with errno set for any
        // failure but EINTR.
        if (ready >= 0 || errno != EINTR)
            return ready;
    }
}

class PosixUsbPrinter final : public UsbPrinter {
public:
    explicit PosixUsbPrinter(int fd) : m_fd(fd) {}
    // Any error from close is discarded here.
    ~PosixUsbPrinter() override { close(); }
    PosixUsbPrinter(const PosixUsbPrinter&) = delete;
    PosixUsbPrinter& operator=(const PosixUsbPrinter&) = delete;

    // The timeout bounds idle time since the last accepted bytes, not the whole call: with
    // timeoutMs 500 and a device taking a chunk every 300 ms, the write continues until all is
    // sent. Returns the bytes written, short on timeout, or a negative errno only when nothing was
    // written before the failure.
    long write(const char* data, std::size_t size, int timeoutMs) override {
        using Clock = std::chrono::steady_clock;
        std::size_t done = 0;
        auto progress = Clock::now();
        while (done < size) {
            const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - progress);
            const int ready = idle.count() >= timeoutMs
                                  ? 0
                                  : waitFor(m_fd, POLLOUT, timeoutMs - static_cast<int>(idle.count()));
            if (ready == 0)
                break;
            // A failed poll becomes n = -1 with poll's errno, so it passes through the same error
            // check as a failed write.
            const ssize_t n = ready < 0 ? -1 : ::write(m_fd, data + done, size - done);
            // EAGAIN and EINTR loop again without resetting the idle clock.
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return done > 0 ? static_cast<long>(done) : -errno;
            if (n > 0) {
                done += static_cast<std::size_t>(n);
                progress = Clock::now();
            }
        }
        return static_cast<long>(done);
    }

    long read(char* buffer, std::size_t capacity, int timeoutMs) override {
        // A single read after one wait: 0 on timeout or EAGAIN, a negative errno on failure,
        // otherwise the byte count, which may be less than capacity.
        const int ready = waitFor(m_fd, POLLIN, timeoutMs);
        if (ready <= 0)
            return ready == 0 ? 0 : -errno;
        const ssize_t n = ::read(m_fd, buffer, capacity);
        if (n < 0)
            return errno == EAGAIN ? 0 : -errno;
        return static_cast<long>(n);
    }

    int close() override {
        if (m_fd < 0)
            return 0;
        // On EINTR the descriptor is treated as closed and not closed again; on any other failure
        // m_fd is kept, so a later call or the destructor tries again.
        if (::close(m_fd) != 0 && errno != EINTR)
            return errno;
        m_fd = -1;
        return 0;
    }

private:
    int m_fd;
};

std::string readTrimmed(const fs::path& file) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    // Strips trailing carriage returns and spaces from the first line.
    while (!text.empty() && (text.back() == '\r' || text.back() == ' '))
        text.pop_back();
    return text;
}

// "VID_XXXX&PID_YYYY" of the USB device that holds the printer interface `lp`.
std::string hardwareId(const fs::path& lp) {
    std::error_code error;
    // Resolving the "device" link gives the interface folder; its parent is the USB device holding
    // idVendor and idProduct.
    const fs::path interface = fs::canonical(lp / "device", error);
    if (error)
        return {};
    std::string vid = readTrimmed(interface.parent_path() / "idVendor");
    std::string pid = readTrimmed(interface.parent_path() / "idProduct");
    if (vid.empty() || pid.empty())
        return {};
    // Upper-cased, so "04b8" becomes "04B8" and a match text written in capitals matches whatever
    // case sysfs uses.
    for (auto* part : {&vid, &pid})
        for (auto& c : *part)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return "VID_" + vid + "&PID_" + pid;
}

// lpN entries of the class folder, in the order of their numbers.
std::vector<fs::path> printerInterfaces(const fs::path& classFolder) {
    std::vector<std::pair<int, fs::path>> found;
    std::error_code error;
    // regex_match needs the whole name to fit, and sorting by the parsed number puts lp2 before
    // lp10.
    static const std::regex name("lp([0-9]+)");
    for (const auto& entry : fs::directory_iterator(classFolder, error)) {
        std::smatch match;
        const std::string file = entry.path().filename().string();
        if (std::regex_match(file, match, name))
            found.emplace_back(std::stoi(match[1].str()), entry.path());
    }
    std::sort(found.begin(), found.end());
    std::vector<fs::path> result;
    for (auto& item : found)
        result.push_back(item.second);
    return result;
}

} // namespace

UsbPrinterOpen openUsbPrinter(const std::string& matchText) {
    const fs::path sysfs = envOr("ORN_USB_SYSFS_ROOT", "/sys");
    const fs::path dev = envOr("ORN_USB_DEV_DIR", "/dev/usb");
    UsbPrinterOpen outcome;
    outcome.result = -21;
    // An empty text would be found in every id, even an empty one, so it is refused before
    // scanning.
    if (matchText.empty())
        return outcome;
    for (const auto& lp : printerInterfaces(sysfs / "class" / "usbmisc")) {
        // An interface whose id cannot be read yields empty text, which no non-empty match text is
        // found in.
        if (hardwareId(lp).find(matchText) == std::string::npos)
            continue;
        const fs::path node = dev / lp.filename();
        // O_NONBLOCK lets waitFor bound every write and read.
        const int fd = ::open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            // A failure to open the first matching node ends the search rather than trying later
            // matches.
            outcome.result = -22;
            outcome.osError = errno;
            return outcome;
        }
        outcome.printer = std::make_unique<PosixUsbPrinter>(fd);
        outcome.result = 0;
        return outcome;
    }
    return outcome;
}

} // namespace platform
