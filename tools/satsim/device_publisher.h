#pragma once

#include <filesystem>
#include <string>

namespace satsim {

// Shows the simulated device to the library's normal discovery: under `root` it writes a
// sysfs-shaped tree (a USB device whose product text names the device, with a tty below it)
// and a device folder whose node links to the pseudo-terminal. Point MOVANE_SYSFS_ROOT at
// sysfsRoot() and MOVANE_DEV_DIR at deviceFolder(). The simulator owns <root>/sys and the
// node <root>/dev/ttyACM0; other contents of the folder are left alone.
class DevicePublisher {
public:
    static constexpr const char* kProduct = "Movane SAT";
    static constexpr const char* kVendorId = "2fe3";
    static constexpr const char* kProductId = "0100";
    static constexpr const char* kTtyName = "ttyACM0";

    explicit DevicePublisher(std::filesystem::path root);
    ~DevicePublisher();
    DevicePublisher(const DevicePublisher&) = delete;
    DevicePublisher& operator=(const DevicePublisher&) = delete;

    // Plugs the device in with its port on `slavePath`. Throws std::filesystem_error.
    void publish(const std::string& slavePath);
    // Unplugs it: the tree and the node disappear.
    void withdraw();

    std::filesystem::path sysfsRoot() const { return m_root / "sys"; }
    std::filesystem::path deviceFolder() const { return m_root / "dev"; }
    // The stable path of the port while published.
    std::filesystem::path portPath() const { return deviceFolder() / kTtyName; }

private:
    std::filesystem::path m_root;
};

} // namespace satsim
