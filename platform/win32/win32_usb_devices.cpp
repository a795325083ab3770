#include "platform/usb_devices.h"

// clang-format off
#include <windows.h>
#include <cfgmgr32.h>
#include <devpropdef.h>
#include <setupapi.h>
// clang-format on

namespace platform {
namespace {

// Windows texts become bytes by keeping the low byte of each code unit (the names involved
// are ASCII).
std::string narrow(const wchar_t* text) {
    std::string result;
    for (; *text; ++text) {
        result.push_back(static_cast<char>(*text & 0xFF));
    }
    return result;
}

// The product text a device reports on the bus:
// {540B947E-8B40-45BC-A8A2-6A0B894CBDA2}, property 4.
const DEVPROPKEY kBusReportedDeviceDesc = {
    {0x540B947E, 0x8B40, 0x45BC, {0xA8, 0xA2, 0x6A, 0x0B, 0x89, 0x4C, 0xBD, 0xA2}}, 4};

// Looked up at run time: older systems lack it, and then no device can be described.
using GetDevicePropertyW = BOOL(WINAPI*)(HDEVINFO, PSP_DEVINFO_DATA, const DEVPROPKEY*, DEVPROPTYPE*, PBYTE,
                                         DWORD, PDWORD, DWORD);

GetDevicePropertyW devicePropertyReader() {
    HMODULE setup = GetModuleHandleW(L"Setupapi.dll");
    return setup ? reinterpret_cast<GetDevicePropertyW>(
                       reinterpret_cast<void*>(GetProcAddress(setup, "SetupDiGetDevicePropertyW")))
                 : nullptr;
}

std::string deviceId(const SP_DEVINFO_DATA& info) {
    wchar_t id[260] = {};
    return CM_Get_Device_IDW(info.DevInst, id, 260, 0) == CR_SUCCESS ? narrow(id) : std::string();
}

// Calls `visit` for every member of a device list, then releases the list.
template <typename Visit> void forEachDevice(HDEVINFO list, Visit visit) {
    if (list == INVALID_HANDLE_VALUE) {
        return;
    }
    SP_DEVINFO_DATA info{};
    info.cbSize = sizeof(SP_DEVINFO_DATA);
    for (DWORD index = 0; SetupDiEnumDeviceInfo(list, index, &info); ++index) {
        visit(list, info);
    }
    SetupDiDestroyDeviceInfoList(list);
}

std::string portNameOf(HDEVINFO list, SP_DEVINFO_DATA& info) {
    BYTE friendly[520] = {};
    DWORD type = 0;
    DWORD required = 0;
    // A port without a friendly name is a half-installed one: leave it out.
    if (!SetupDiGetDeviceRegistryPropertyW(list, &info, SPDRP_FRIENDLYNAME, &type, friendly, sizeof friendly,
                                           &required)) {
        return {};
    }
    HKEY key = SetupDiOpenDevRegKey(list, &info, DICS_FLAG_GLOBAL, 0, DIREG_DEV, KEY_READ);
    if (key == INVALID_HANDLE_VALUE) {
        return {};
    }
    wchar_t name[260] = {};
    DWORD size = sizeof name - sizeof(wchar_t);
    const LONG status =
        RegQueryValueExW(key, L"PortName", nullptr, nullptr, reinterpret_cast<BYTE*>(name), &size);
    RegCloseKey(key);
    return status == ERROR_SUCCESS ? narrow(name) : std::string();
}

class Win32UsbDevices final : public UsbDevices {
public:
    std::vector<UsbDevice> usbDevices() const override {
        std::vector<UsbDevice> found;
        const GetDevicePropertyW readProperty = devicePropertyReader();
        if (!readProperty) {
            return found;
        }
        HDEVINFO list = SetupDiGetClassDevsW(nullptr, L"USB", nullptr, DIGCF_PRESENT | DIGCF_ALLCLASSES);
        forEachDevice(list, [&](HDEVINFO devices, SP_DEVINFO_DATA& info) {
            const std::string id = deviceId(info);
            wchar_t text[2048] = {}; // 4,096 bytes
            DEVPROPTYPE type = 0;
            DWORD required = 0;
            if (id.empty() ||
                !readProperty(devices, &info, &kBusReportedDeviceDesc, &type, reinterpret_cast<BYTE*>(text),
                              sizeof text - sizeof(wchar_t), &required, 0)) {
                return;
            }
            found.push_back({id, narrow(text)});
        });
        return found;
    }

    std::vector<SerialPortDevice> serialPorts() const override {
        std::vector<SerialPortDevice> found;
        GUID portsClass{};
        DWORD required = 0;
        if (!SetupDiClassGuidsFromNameW(L"Ports", &portsClass, 1, &required)) {
            return found;
        }
        HDEVINFO list = SetupDiGetClassDevsW(&portsClass, nullptr, nullptr, DIGCF_PRESENT | DIGCF_PROFILE);
        forEachDevice(list, [&](HDEVINFO devices, SP_DEVINFO_DATA& info) {
            const std::string id = deviceId(info);
            const std::string port = id.empty() ? std::string() : portNameOf(devices, info);
            if (!port.empty()) {
                found.push_back({id, port});
            }
        });
        return found;
    }

    // COM10 and above open only through the device namespace.
    std::string portPath(const std::string& portName) const override {
        return portName.size() > 4 ? "\\\\.\\" + portName : portName;
    }
};

} // namespace

std::unique_ptr<UsbDevices> createUsbDevices() {
    return std::make_unique<Win32UsbDevices>();
}

} // namespace platform
