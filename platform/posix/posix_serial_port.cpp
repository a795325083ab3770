#include "platform/serial_port.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// The one place where a failing system call becomes a SerialError.
SerialError errnoError(const char* step, const std::string& path, int code) {
    char text[256] = {};
    const char* explained = strerror_r(code, text, sizeof text);
    return {code, std::string(step) + " " + path + ": " + explained};
}

int pollTimeout(Clock::time_point until) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

class PosixSerialPort final : public SerialPort {
public:
    PosixSerialPort() {
        if (pipe(m_wake) == 0) {
            for (const int end : m_wake) {
                fcntl(end, F_SETFL, O_NONBLOCK);
                fcntl(end, F_SETFD, FD_CLOEXEC);
            }
        }
    }
    ~PosixSerialPort() override {
        close();
        for (const int end : m_wake) {
            if (end >= 0) {
                ::close(end);
            }
        }
    }
    PosixSerialPort(const PosixSerialPort&) = delete;
    PosixSerialPort& operator=(const PosixSerialPort&) = delete;

    bool open(const std::string& path) override {
        if (m_fd >= 0) {
            return fail("open", EBUSY);
        }
        m_path = path;
        clearInterrupt();
        m_fd = ::open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (m_fd < 0) {
            fail("open", errno);
            m_error.inOpen = true;
            return false;
        }
        if (!claimExclusively() || !configure() || tcflush(m_fd, TCIOFLUSH) != 0) {
            const SerialError kept = m_error;
            close();
            m_error = kept;
            return false;
        }
        return true;
    }

    void close() override {
        if (m_fd >= 0) {
            // The exclusive claim belongs to the terminal, not to this descriptor: left in
            // place it would shut out every unprivileged program while anyone holds the
            // terminal. Unsent output would hold the close while a stalled device reads none.
            ioctl(m_fd, TIOCNXCL);
            tcflush(m_fd, TCOFLUSH);
            ::close(m_fd); // releases the lock too, answering or not
            m_fd = -1;
        }
        m_baud = 0;
    }

    bool isOpen() const override { return m_fd >= 0; }

    bool answers() const override {
        termios settings{};
        return m_fd >= 0 && tcgetattr(m_fd, &settings) == 0;
    }

    unsigned baudRate() const override { return m_baud; }

    bool purgeInput() override { return tcflush(m_fd, TCIFLUSH) == 0 || fail("purge", errno); }

    long bytesWaiting() override {
        int count = 0;
        if (ioctl(m_fd, FIONREAD, &count) != 0) {
            fail("query", errno);
            return -1;
        }
        return count;
    }

    long write(std::string_view data, std::chrono::milliseconds wait) override {
        if (m_interrupted) {
            fail("write", EINTR);
            return -1;
        }
        const auto until = Clock::now() + wait;
        std::size_t total = 0;
        while (total < data.size()) {
            const ssize_t n = ::write(m_fd, data.data() + total, data.size() - total);
            if (n > 0) {
                total += static_cast<std::size_t>(n);
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EINTR) {
                fail("write", errno);
                return -1;
            }
            if (!waitFor(POLLOUT, until)) {
                if (m_interrupted) {
                    fail("write", EINTR);
                    return -1;
                }
                break;
            }
        }
        return static_cast<long>(total);
    }

    bool drain(std::chrono::milliseconds wait) override {
        const auto until = Clock::now() + wait;
        for (;;) {
            int pending = 0;
            if (ioctl(m_fd, TIOCOUTQ, &pending) != 0) {
                return fail("drain", errno);
            }
            if (pending == 0) {
                return true;
            }
            if (Clock::now() >= until) {
                return fail("drain", ETIMEDOUT);
            }
            // The system tells no event for an emptied output queue: look again shortly.
            if (sleepUnlessInterrupted(std::min(until, Clock::now() + std::chrono::milliseconds(1)))) {
                return fail("drain", EINTR);
            }
        }
    }

    SerialRead read(char* buffer, std::size_t capacity, std::chrono::milliseconds firstByte,
                    std::chrono::milliseconds gap) override {
        SerialRead result;
        if (m_interrupted) {
            fail("read", EINTR);
            result.failed = true;
            return result;
        }
        auto until = Clock::now() + firstByte;
        while (result.count < capacity) {
            const ssize_t n = ::read(m_fd, buffer + result.count, capacity - result.count);
            if (n > 0) {
                result.count += static_cast<std::size_t>(n);
                until = Clock::now() + gap;
                continue;
            }
            if (n == 0) { // a hung-up terminal reads as end of file: the device is gone
                fail("read", EIO);
                result.failed = true;
                return result;
            }
            if (errno != EAGAIN && errno != EINTR) {
                fail("read", errno);
                result.failed = true;
                return result;
            }
            if (!waitFor(POLLIN, until)) {
                if (m_interrupted) {
                    fail("read", EINTR);
                    result.failed = true;
                }
                break;
            }
        }
        return result;
    }

    const SerialError& lastError() const override { return m_error; }

    void interrupt() override {
        m_interrupted = true;
        const char byte = 1;
        [[maybe_unused]] const ssize_t ignored = ::write(m_wake[1], &byte, 1);
    }

private:
    // Always false, so failing steps can `return fail(...)`.
    bool fail(const char* step, int code) {
        m_error = errnoError(step, m_path, code);
        return false;
    }

    // True when the descriptor is ready for `events` before `until`; a hang-up or an error
    // counts as ready so that the next read or write reports it. False on time-out and once
    // interrupted.
    bool waitFor(short events, Clock::time_point until) {
        pollfd entries[] = {{m_fd, events, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            const int ready = poll(entries, 2, pollTimeout(until));
            if (m_interrupted) {
                return false;
            }
            if (ready > 0) {
                return true;
            }
            if (ready == 0 || errno != EINTR) {
                return false;
            }
        }
    }

    // Sleeps until `until`; true when interrupted instead.
    bool sleepUnlessInterrupted(Clock::time_point until) {
        pollfd entry{m_wake[0], POLLIN, 0};
        while (!m_interrupted && Clock::now() < until) {
            poll(&entry, 1, pollTimeout(until));
        }
        return m_interrupted;
    }

    void clearInterrupt() {
        char drained[16];
        while (::read(m_wake[0], drained, sizeof drained) > 0) {
        }
        m_interrupted = false;
    }

    // The terminal refuses further opens, and the advisory lock keeps out programs that
    // honour it (the terminal lock does not bind a privileged process).
    bool claimExclusively() {
        if (flock(m_fd, LOCK_EX | LOCK_NB) != 0) {
            return fail("lock", errno);
        }
        return ioctl(m_fd, TIOCEXCL) == 0 || fail("claim", errno);
    }

    bool configure() {
        termios settings{};
        if (tcgetattr(m_fd, &settings) != 0) {
            return fail("read settings of", errno);
        }
        cfmakeraw(&settings);
        settings.c_cflag &= ~(CSTOPB | PARENB | CRTSCTS | CSIZE);
        settings.c_cflag |= CS8 | CLOCAL | CREAD;
        settings.c_iflag &= ~(IXON | IXOFF | IXANY);
        // With at least one byte asked for, an empty non-blocking read says EAGAIN, and only a
        // hung-up terminal reads as end of file.
        settings.c_cc[VMIN] = 1;
        settings.c_cc[VTIME] = 0;
        if (trySpeed(settings, B4000000)) {
            m_baud = kFastBaud;
        } else if (trySpeed(settings, B115200)) {
            m_baud = kFallbackBaud;
        } else {
            return false;
        }
        lowerModemLines();
        return true;
    }

    // A driver may accept the request and keep another rate, so the rate is read back.
    bool trySpeed(termios settings, speed_t speed) {
        cfsetispeed(&settings, speed);
        cfsetospeed(&settings, speed);
        termios applied{};
        if (tcsetattr(m_fd, TCSANOW, &settings) != 0) {
            return fail("set speed of", errno);
        }
        if (tcgetattr(m_fd, &applied) != 0) {
            return fail("read settings of", errno);
        }
        return cfgetospeed(&applied) == speed || fail("set speed of", EINVAL);
    }

    // Ports without modem lines (pseudo-terminals) refuse this, which is harmless.
    void lowerModemLines() {
        int lines = TIOCM_DTR | TIOCM_RTS;
        ioctl(m_fd, TIOCMBIC, &lines);
    }

    int m_fd = -1;
    int m_wake[2] = {-1, -1}; // a byte in this pipe wakes every wait (see interrupt)
    std::atomic<bool> m_interrupted{false};
    unsigned m_baud = 0;
    std::string m_path;
    SerialError m_error;
};

} // namespace

std::unique_ptr<SerialPort> createSerialPort() {
    return std::make_unique<PosixSerialPort>();
}

} // namespace platform
