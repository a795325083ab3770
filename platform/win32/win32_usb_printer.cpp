#include "platform/usb_printer.h"

#include <windows.h>

#include <setupapi.h>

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
    explicit Win32UsbPrinter(HANDLE handle) : m_handle(handle) {}
    ~Win32UsbPrinter() override { close(); }
    Win32UsbPrinter(const Win32UsbPrinter&) = delete;
    Win32UsbPrinter& operator=(const Win32UsbPrinter&) = delete;

    long write(const char* data, std::size_t size, int timeoutMs) override {
        setTimeouts(timeoutMs);
        DWORD written = 0;
        if (!WriteFile(m_handle, data, static_cast<DWORD>(size), &written, nullptr))
            return -static_cast<long>(GetLastError());
        FlushFileBuffers(m_handle);
        return static_cast<long>(written);
    }

    long read(char* buffer, std::size_t capacity, int timeoutMs) override {
        const ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeoutMs);
        do {
            setTimeouts(static_cast<int>(deadline - GetTickCount64()));
            DWORD got = 0;
            if (!ReadFile(m_handle, buffer, static_cast<DWORD>(capacity), &got, nullptr)) {
                const DWORD error = GetLastError();
                if (error != ERROR_TIMEOUT && error != ERROR_SEM_TIMEOUT)
                    return -static_cast<long>(error);
            }
            if (got > 0)
                return static_cast<long>(got);
        } while (GetTickCount64() < deadline);
        return 0;
    }

    int close() override {
        if (m_handle == INVALID_HANDLE_VALUE)
            return 0;
        if (!CloseHandle(m_handle))
            return static_cast<int>(GetLastError());
        m_handle = INVALID_HANDLE_VALUE;
        return 0;
    }

private:
    void setTimeouts(int timeoutMs) {
        COMMTIMEOUTS timeouts{};
        timeouts.ReadIntervalTimeout = 250;
        timeouts.ReadTotalTimeoutMultiplier = 2;
        timeouts.ReadTotalTimeoutConstant = static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 1);
        timeouts.WriteTotalTimeoutMultiplier = 2;
        timeouts.WriteTotalTimeoutConstant = static_cast<DWORD>(timeoutMs > 0 ? timeoutMs : 1);
        SetCommTimeouts(m_handle, &timeouts);
    }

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
    outcome.result = -21;
    SP_DEVINFO_DATA device{};
    device.cbSize = sizeof(device);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(set, index, &device); ++index) {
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
        outcome.result = -22;
        outcome.osError = static_cast<int>(GetLastError());
        return outcome;
    }
    outcome.printer = std::make_unique<Win32UsbPrinter>(handle);
    return outcome;
}

} // namespace platform
