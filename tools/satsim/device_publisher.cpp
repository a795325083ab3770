/*
 * Writes and removes the simulated device's sysfs-shaped tree and its port node under a root
 * folder. publish builds the device folder with its attribute files, the interface and tty folders
 * beneath it, and the bus and class links that point into it. Last it links the port path to the
 * pseudo-terminal. withdraw deletes the sys tree and that link, and publish withdraws first so it
 * can run again for a replug.
 */
#include "tools/satsim/device_publisher.h"

#include <fstream>

namespace satsim {
namespace {

namespace fs = std::filesystem;

constexpr const char* kUsbDevice = "1-1";
constexpr const char* kUsbInterface = "1-1:1.0";

// One value followed by a newline, as sysfs attribute files read.
void writeAttribute(const fs::path& file, const std::string& value) {
    std::ofstream out(file);
    out << value << '\n';
}

} // namespace

DevicePublisher::DevicePublisher(fs::path root) : m_root(std::move(root)) {}

DevicePublisher::~DevicePublisher() {
    withdraw();
    // Folders are removed only when nothing else lives in them.
    std::error_code ignored;
    // fs::remove fails on a non-empty folder and the error is ignored, so dev and the root stay
    // when they hold other files.
    fs::remove(deviceFolder(), ignored);
    fs::remove(m_root, ignored);
}

void DevicePublisher::publish(const std::string& slavePath) {
    // Clears any earlier tree first, because creating a link where one already exists throws.
    withdraw();
    // Same shape as the kernel's: the device, its interface, the tty below the interface, and
    // the bus and class folders made of links into it.
    const fs::path device = sysfsRoot() / "devices" / "usb1" / kUsbDevice;
    const fs::path tty = device / kUsbInterface / "tty" / kTtyName;
    fs::create_directories(tty);
    writeAttribute(device / "idVendor", kVendorId);
    writeAttribute(device / "idProduct", kProductId);
    writeAttribute(device / "product", kProduct);
    writeAttribute(device / "manufacturer", "Movane");
    writeAttribute(device / "serial", "900004019");
    // The tty's major and minor numbers, in the form a sysfs dev file holds them.
    writeAttribute(tty / "dev", "166:0");
    fs::create_directories(sysfsRoot() / "bus" / "usb" / "devices");
    // A relative target resolves from the link's folder: three levels up from sys/bus/usb/devices
    // reaches sys.
    fs::create_directory_symlink(fs::path("../../../devices/usb1") / kUsbDevice,
                                 sysfsRoot() / "bus" / "usb" / "devices" / kUsbDevice);
    fs::create_directory_symlink(fs::path("../../../devices/usb1") / kUsbDevice / kUsbInterface,
                                 sysfsRoot() / "bus" / "usb" / "devices" / kUsbInterface);
    fs::create_directories(sysfsRoot() / "class" / "tty");
    fs::create_directory_symlink(fs::path("../../devices/usb1") / kUsbDevice / kUsbInterface / "tty" /
                                     kTtyName,
                                 sysfsRoot() / "class" / "tty" / kTtyName);
    // From tty/ttyACM0/device, three levels up reach the USB device folder, so the link points at
    // the interface.
    fs::create_directory_symlink("../../../" + std::string(kUsbInterface), tty / "device");
    fs::create_directories(deviceFolder());
    fs::create_symlink(slavePath, portPath());
}

void DevicePublisher::withdraw() {
    std::error_code ignored;
    // Errors are ignored, so withdrawing when nothing is published does nothing; the dev folder
    // itself remains.
    fs::remove_all(sysfsRoot(), ignored);
    fs::remove(portPath(), ignored);
}

} // namespace satsim
