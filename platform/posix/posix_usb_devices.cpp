#include "platform/posix/posix_usb_devices.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kSysfsRootVariable = "MOVANE_SYSFS_ROOT";
constexpr const char* kDeviceFolderVariable = "MOVANE_DEV_DIR";

// First line of a sysfs attribute, empty when it cannot be read.
std::string attribute(const fs::path& folder, const char* name) {
    std::ifstream in(folder / name);
    std::string line;
    std::getline(in, line);
    return line;
}

bool isUsbDevice(const fs::path& folder) {
    std::error_code ec;
    return fs::is_regular_file(folder / "idVendor", ec) && fs::is_regular_file(folder / "idProduct", ec);
}

// The identifier of a USB device in the system-neutral form the discovery matches on.
std::string instanceId(const fs::path& folder) {
    const auto id = [&](const char* name) {
        std::string text = attribute(folder, name);
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return std::toupper(c); });
        return text;
    };
    return "USB\\VID_" + id("idVendor") + "&PID_" + id("idProduct") + "\\" + folder.filename().string();
}

// Sorted entries of a folder, so enumeration order does not depend on the file system.
std::vector<fs::path> entries(const fs::path& folder) {
    std::vector<fs::path> found;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        found.push_back(it->path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// The USB device a tty hangs off: its "device" link resolved, then its parents walked up to
// the first folder that describes a USB device, without leaving the sysfs tree.
fs::path usbParent(const fs::path& tty, const fs::path& sysfsRoot) {
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(sysfsRoot, ec);
    fs::path folder = fs::canonical(tty / "device", ec);
    if (ec) {
        return {};
    }
    for (; folder.has_relative_path() && folder != root; folder = folder.parent_path()) {
        if (isUsbDevice(folder)) {
            return folder;
        }
    }
    return {};
}

fs::path fromEnvironment(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? fs::path(value) : fs::path(fallback);
}

} // namespace

PosixUsbDevices::PosixUsbDevices(fs::path sysfsRoot, fs::path deviceFolder)
    : m_sysfsRoot(std::move(sysfsRoot)), m_deviceFolder(std::move(deviceFolder)) {}

std::vector<UsbDevice> PosixUsbDevices::usbDevices() const {
    std::vector<UsbDevice> found;
    for (const fs::path& entry : entries(m_sysfsRoot / "bus" / "usb" / "devices")) {
        std::error_code ec;
        const fs::path folder = fs::canonical(entry, ec);
        if (ec || !isUsbDevice(folder) || !fs::exists(folder / "product", ec)) {
            continue;
        }
        found.push_back({instanceId(folder), attribute(folder, "product")});
    }
    return found;
}

std::vector<SerialPortDevice> PosixUsbDevices::serialPorts() const {
    std::vector<SerialPortDevice> found;
    for (const fs::path& tty : entries(m_sysfsRoot / "class" / "tty")) {
        const fs::path node = m_deviceFolder / tty.filename();
        std::error_code ec;
        if (!fs::exists(node, ec)) {
            continue;
        }
        const fs::path parent = usbParent(tty, m_sysfsRoot);
        found.push_back({parent.empty() ? std::string() : instanceId(parent), node.string()});
    }
    return found;
}

std::string PosixUsbDevices::portPath(const std::string& portName) const {
    return portName;
}

std::unique_ptr<UsbDevices> createUsbDevices() {
    return std::make_unique<PosixUsbDevices>(fromEnvironment(kSysfsRootVariable, "/sys"),
                                             fromEnvironment(kDeviceFolderVariable, "/dev"));
}

} // namespace platform
