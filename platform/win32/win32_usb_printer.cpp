/*
 * Finds a USB printer whose hardware ID contains a given text and talks to it through a file
 * handle. openUsbPrinter lists present devices of the USB print interface class, stops at the
 * first match, resolves its path with interfacePath and opens it for reading and writing.
 * Win32UsbPrinter then owns that handle and closes it when destroyed. Every write and read call
 * sets the handle's COMMTIMEOUTS before it transfers, so one call's limits never carry over to the
 * next.
 */
#include "platform/usb_printer.h"

#include <windows.h>

#include <setupapi.h>

#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

namespace platform {

namespace {

// The USB printer device interface class.
const GUID kUsbPrintInterface = {
    0x28d78fad, 0x5a12, 0x11d1, {0xae, 0x5b, 0x00, 0x00, 0xf8, 0x03, 0xa8, 0xc2}};

class Win32UsbPrinter final : public UsbPrinter {
public:
    // Takes ownership of an open handle; copying is deleted so only one object ever closes it.
    explicit Win32UsbPrinter(HANDLE handle) : m_handle(handle) {}
    ~Win32UsbPrinter() override { close(); }
    Win32UsbPrinter(const Win32UsbPrinter&) = delete;
    Win32UsbPrinter& operator=(const Win32UsbPrinter&) = delete;

    // The time limit runs from the last progress, not from the call: with timeoutMs 1000 and a
    // first chunk taking 300 ms, the next chunk still gets a full 1000 ms. A timeoutMs of 0 or
    // less writes nothing and returns 0.
    long write(const char* data, std::size_t size, int timeoutMs) override {
        std::size_t done = 0;
        ULONGLONG progress = GetTickCount64();
        while (done < size) {
            const DWORD left = msLeft(progress + static_cast<ULONGLONG>(std::max(timeoutMs, 0)));
            if (left == 0)
                break;
            setTimeouts(0, left);
            DWORD written = 0;
            if (!WriteFile(m_handle, data + done, static_cast<DWORD>(size - done), &written, nullptr)) {
                const DWORD error = GetLastError();
                // A timeout is not a failure, since what it wrote is counted below; any other
                // error returns the count so far, or the error negated when nothing went out yet.
                if (!isTimeout(error))
                    return done > 0 ? static_cast<long>(done) : -static_cast<long>(error);
            }
            if (written == 0)
                break;
            done += written;
            progress = GetTickCount64();
        }
        FlushFileBuffers(m_handle);
        return static_cast<long>(done);
    }

    // Unlike write, the deadline is fixed at the start. Returns the first bytes that arrive, 0
    // when none came, or a negated error; with timeoutMs 0 the body runs once.
    long read(char* buffer, std::size_t capacity, int timeoutMs) override {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(std::max(timeoutMs, 0));
        do {
            setTimeouts(msLeft(deadline), 0);
            DWORD got = 0;
            if (!ReadFile(m_handle, buffer, static_cast<DWORD>(capacity), &got, nullptr)) {
                const DWORD error = GetLastError();
                if (!isTimeout(error))
                    return -static_cast<long>(error);
            }
            if (got > 0)
                return static_cast<long>(got);
        } while (msLeft(deadline) > 0);
        return 0;
    }

    int close() override {
        if (m_handle == INVALID_HANDLE_VALUE)
            return 0;
        // On failure the handle is kept, so a later close or the destructor tries again.
        if (!CloseHandle(m_handle))
            return static_cast<int>(GetLastError());
        m_handle = INVALID_HANDLE_VALUE;
        return 0;
    }

private:
    static bool isTimeout(DWORD error) { return error == ERROR_TIMEOUT || error == ERROR_SEM_TIMEOUT; }

    // Clamped to 0 once the deadline has passed; timeoutMs is an int, so the span fits a DWORD.
    static DWORD msLeft(ULONGLONG deadline) {
        const ULONGLONG now = GetTickCount64();
        return now < deadline ? static_cast<DWORD>(deadline - now) : 0;
    }

    // Each call waits no longer than the time it is given, whatever the size asked for: no
    // per-byte allowance. A read given no time takes what is already there and returns at once
    // (all-zero totals would mean no time limit at all).
    void setTimeouts(DWORD readMs, DWORD writeMs) {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = readMs > 0 ? kReadIntervalMs : MAXDWORD;
        timeouts.ReadTotalTimeoutConstant = readMs;
        // read() passes 0 for writes, and a 0 here would leave writes without a limit.
        timeouts.WriteTotalTimeoutConstant = std::max<DWORD>(writeMs, 1);
        SetCommTimeouts(m_handle, &timeouts);
    }

    // A pause this long after bytes have come ends the answer.
    static constexpr DWORD kReadIntervalMs = 250;

    HANDLE m_handle;
};

std::wstring widen(const std::string& text) {
    return std::wstring(text.begin(), text.end());
}

// The device path of the interface with `index` in `set`; sets `error` on failure.
std::wstring interfacePath(HDEVINFO set, DWORD index, DWORD& error) {
    SP_DEVICE_INTERFACE_DATA data{};
    data.cbSize = sizeof(data);
    if (!SetupDiEnumDeviceInterfaces(set, nullptr, &kUsbPrintInterface, index, &data)) {
        error = GetLastError();
        return {};
    }
    DWORD size = 0;
    // This call only sizes the buffer and must fail with ERROR_INSUFFICIENT_BUFFER; any other
    // outcome is an error.
    if (SetupDiGetDeviceInterfaceDetailW(set, &data, nullptr, 0, &size, nullptr) ||
        GetLastError() != ERROR_INSUFFICIENT_BUFFER) {
        error = GetLastError();
        return {};
    }
    std::vector<BYTE> buffer(size);
    auto* detail = reinterpret_cast<SP_DEVICE_INTERFACE_DETAIL_DATA_W*>(buffer.data());
    detail->cbSize = sizeof(SP_DEVICE_INTERFACE_DETAIL_DATA_W);
    if (!SetupDiGetDeviceInterfaceDetailW(set, &data, detail, size, nullptr, nullptr)) {
        error = GetLastError();
        return {};
    }
    return detail->DevicePath;
}

} // namespace

UsbPrinterOpen openUsbPrinter(const std::string& matchText) {
    UsbPrinterOpen outcome;
    HDEVINFO set =
        SetupDiGetClassDevsW(&kUsbPrintInterface, nullptr, nullptr, DIGCF_PRESENT | DIGCF_DEVICEINTERFACE);
    if (set == INVALID_HANDLE_VALUE) {
        outcome.result = static_cast<int>(GetLastError());
        return outcome;
    }
    const std::wstring match = widen(matchText);
    std::wstring path;
    // Stays -21 when no device matches, which includes an empty matchText.
    outcome.result = -21;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
        // Only the first hardware ID string, up to its null, is searched; a property over 8192
        // bytes fails the call and the device is skipped.
        std::vector<BYTE> property(8192);
        if (!SetupDiGetDeviceRegistryPropertyW(set, &device, SPDRP_HARDWAREID, nullptr, property.data(),
                                               static_cast<DWORD>(property.size()), nullptr))
            continue;
        const std::wstring hardwareId(reinterpret_cast<const wchar_t*>(property.data()));
        if (match.empty() || hardwareId.find(match) == std::wstring::npos)
            continue;
        DWORD error = 0;
        path = interfacePath(set, index, error);
        outcome.result = path.empty() ? static_cast<int>(error) : 0;
        break;
    }
    SetupDiDestroyDeviceInfoList(set);
    if (outcome.result != 0)
        return outcome;
    HANDLE handle = CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE,
                                FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // -22 marks a printer that was found but could not be opened; the Windows error goes to
        // osError.
        outcome.result = -22;
        outcome.osError = static_cast<int>(GetLastError());
        return outcome;
    }
    outcome.printer = std::make_unique<Win32UsbPrinter>(handle);
    return outcome;
}

} // namespace platform
