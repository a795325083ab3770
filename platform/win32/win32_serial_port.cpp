#include "platform/serial_port.h"

#include <windows.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;

// How often a read waiting for its first byte makes sure the device is still there.
constexpr std::chrono::milliseconds kPresenceCheckInterval{100};

// Port paths are ASCII: each byte becomes one UTF-16 code unit.
std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The one place where a failing Windows call becomes a SerialError.
SerialError windowsError(const char* step, const std::string& path, DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string explained;
    for (DWORD i = 0; i < length; ++i) {
        if (text[i] != L'\r' && text[i] != L'\n') {
            explained.push_back(static_cast<char>(text[i] & 0xFF));
        }
    }
    LocalFree(text);
    return {static_cast<int>(code), std::string(step) + " " + path + ": " + explained};
}

DWORD millis(std::chrono::milliseconds value) {
    return static_cast<DWORD>(std::clamp<long long>(value.count(), 0, MAXDWORD - 1));
}

class Win32SerialPort final : public SerialPort {
public:
    ~Win32SerialPort() override { close(); }

    bool open(const std::string& path) override {
        if (m_handle != INVALID_HANDLE_VALUE) {
            return fail("open", ERROR_BUSY);
        }
        m_path = path;
        // Share mode 0: nobody else may hold the port while we do.
        m_interrupted = false;
        m_handle = CreateFileW(widen(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               0, nullptr);
        if (m_handle == INVALID_HANDLE_VALUE) {
            fail("open", GetLastError());
            m_error.inOpen = true;
            return false;
        }
        if (!configure()) {
            const SerialError kept = m_error;
            close();
            m_error = kept;
            return false;
        }
        return true;
    }

    void close() override {
        if (m_handle != INVALID_HANDLE_VALUE) {
            // Unsent output would hold the close while a stalled device reads none.
            PurgeComm(m_handle, PURGE_TXABORT | PURGE_TXCLEAR);
            CloseHandle(m_handle);
            m_handle = INVALID_HANDLE_VALUE;
        }
        m_baud = 0;
    }

    bool isOpen() const override { return m_handle != INVALID_HANDLE_VALUE; }

    bool answers() const override {
        DCB state = emptyState();
        return m_handle != INVALID_HANDLE_VALUE && GetCommState(m_handle, &state);
    }

    unsigned baudRate() const override { return m_baud; }

    bool purgeInput() override { return PurgeComm(m_handle, PURGE_RXCLEAR) || fail("purge", GetLastError()); }

    long bytesWaiting() override {
        DWORD errors = 0;
        COMSTAT status{};
        if (!ClearCommError(m_handle, &errors, &status)) {
            fail("query", GetLastError());
            return -1;
        }
        return static_cast<long>(status.cbInQue);
    }

    long write(std::string_view data, std::chrono::milliseconds wait) override {
        if (m_interrupted) {
            fail("write", ERROR_OPERATION_ABORTED);
            return -1;
        }
        // A write timeout of 0 would mean none at all: a stalled device would hold the caller.
        if (!setTimeouts(0, 0, std::max<DWORD>(1, millis(wait)))) {
            return -1;
        }
        DWORD written = 0;
        if (!WriteFile(m_handle, data.data(), static_cast<DWORD>(data.size()), &written, nullptr)) {
            fail("write", GetLastError());
            return -1;
        }
        return static_cast<long>(written);
    }

    // FlushFileBuffers cannot be bounded, so the output queue is watched instead.
    bool drain(std::chrono::milliseconds wait) override {
        const auto until = Clock::now() + wait;
        for (;;) {
            DWORD errors = 0;
            COMSTAT status{};
            if (!ClearCommError(m_handle, &errors, &status)) {
                return fail("drain", GetLastError());
            }
            if (status.cbOutQue == 0) {
                return true;
            }
            if (m_interrupted) {
                return fail("drain", ERROR_OPERATION_ABORTED);
            }
            if (Clock::now() >= until) {
                return fail("drain", ERROR_TIMEOUT);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    // The wait for the first byte is cut into slices, and between two the port is asked
    // whether its device is still there: a read on a port whose device went away (a USB
    // adapter pulled out, a hung-up terminal under wine) may otherwise sit out its whole wait.
    SerialRead read(char* buffer, std::size_t capacity, std::chrono::milliseconds firstByte,
                    std::chrono::milliseconds gap) override {
        const auto deadline = Clock::now() + firstByte;
        const DWORD asked = static_cast<DWORD>(std::min<std::size_t>(capacity, MAXDWORD));
        for (;;) {
            if (m_interrupted) {
                return failedRead(ERROR_OPERATION_ABORTED);
            }
            // The interval timer starts with the first byte; the total bounds the slice.
            const auto slice = std::clamp(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                                          std::chrono::milliseconds(1), kPresenceCheckInterval);
            if (!setTimeouts(std::max<DWORD>(1, millis(gap)), millis(slice), 0)) {
                return {0, true};
            }
            DWORD count = 0;
            if (!ReadFile(m_handle, buffer, asked, &count, nullptr)) {
                return failedRead(GetLastError());
            }
            if (count > 0) {
                return {count, false};
            }
            if (!answers()) {
                return failedRead(ERROR_DEVICE_NOT_CONNECTED);
            }
            if (Clock::now() >= deadline) {
                return {};
            }
        }
    }

    const SerialError& lastError() const override { return m_error; }

    // The waiting ReadFile or WriteFile is cancelled and fails.
    void interrupt() override {
        m_interrupted = true;
        CancelIoEx(m_handle, nullptr);
    }

private:
    static DCB emptyState() {
        DCB state{};
        state.DCBlength = sizeof(DCB);
        return state;
    }

    // Always false, so failing steps can `return fail(...)`.
    bool fail(const char* step, DWORD code) {
        m_error = windowsError(step, m_path, code);
        return false;
    }

    SerialRead failedRead(DWORD code) {
        fail("read", code);
        return {0, true};
    }

    bool setTimeouts(DWORD interval, DWORD readTotal, DWORD writeTotal) {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = interval;
        timeouts.ReadTotalTimeoutConstant = readTotal;
        timeouts.WriteTotalTimeoutConstant = writeTotal;
        return SetCommTimeouts(m_handle, &timeouts) || fail("set timeouts of", GetLastError());
    }

    bool configure() {
        DCB state = emptyState();
        if (!GetCommState(m_handle, &state)) {
            return fail("read settings of", GetLastError());
        }
        state.fBinary = TRUE;
        state.fParity = TRUE;
        state.fOutxCtsFlow = FALSE;
        state.fOutxDsrFlow = FALSE;
        state.fDtrControl = DTR_CONTROL_DISABLE;
        state.fDsrSensitivity = FALSE;
        state.fTXContinueOnXoff = TRUE;
        state.fOutX = FALSE;
        state.fInX = FALSE;
        state.fErrorChar = FALSE;
        state.fNull = FALSE;
        state.fRtsControl = RTS_CONTROL_DISABLE;
        state.fAbortOnError = FALSE;
        state.ByteSize = 8;
        state.Parity = NOPARITY;
        state.StopBits = ONESTOPBIT;
        if (trySpeed(state, kFastBaud)) {
            m_baud = kFastBaud;
        } else if (trySpeed(state, kFallbackBaud)) {
            m_baud = kFallbackBaud;
        } else {
            return false;
        }
        SetupComm(m_handle, 0x200000, 0x100000); // larger queues help, but are not required
        return setTimeouts(1, 1, 1) &&
               (PurgeComm(m_handle, PURGE_TXCLEAR | PURGE_RXCLEAR) || fail("purge", GetLastError()));
    }

    // A driver may accept the request and keep another rate, so the rate is read back.
    bool trySpeed(DCB state, DWORD rate) {
        state.BaudRate = rate;
        if (!SetCommState(m_handle, &state)) {
            return fail("set speed of", GetLastError());
        }
        DCB applied = emptyState();
        if (!GetCommState(m_handle, &applied)) {
            return fail("read settings of", GetLastError());
        }
        return applied.BaudRate == rate || fail("set speed of", ERROR_INVALID_PARAMETER);
    }

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    std::atomic<bool> m_interrupted{false};
    unsigned m_baud = 0;
    std::string m_path;
    SerialError m_error;
};

} // namespace

std::unique_ptr<SerialPort> createSerialPort() {
    return std::make_unique<Win32SerialPort>();
}

} // namespace platform
