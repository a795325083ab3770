#pragma once

#include <memory>
#include <string>
#include <vector>

namespace platform {

// A present USB device. `instanceId` carries the vendor and product ids in the form
// "USB\VID_xxxx&PID_xxxx\..." (upper-case hexadecimal) on every system; `description` is the
// product text the device reports on the bus.
struct UsbDevice {
    std::string instanceId;
    std::string description;
};

// A present serial-port device. `instanceId` is that of its USB parent in the same form
// (empty when it hangs off no USB device); `portName` is what the system calls the port
// ("COM3", "/dev/ttyACM0").
struct SerialPortDevice {
    std::string instanceId;
    std::string portName;
};

// Lists the devices present at the moment of each call. Reports no errors: a device that
// cannot be read is left out, and a list that cannot be obtained is empty. Holds no state
// between calls; safe to use from several threads.
class UsbDevices {
public:
    virtual ~UsbDevices() = default;

    // The USB devices that report a product text, in enumeration order.
    virtual std::vector<UsbDevice> usbDevices() const = 0;

    // The serial ports whose device node is present, in enumeration order.
    virtual std::vector<SerialPortDevice> serialPorts() const = 0;

    // The path that opens the port named `portName` (on Windows the device-namespace form
    // for names longer than four characters; elsewhere the name itself).
    virtual std::string portPath(const std::string& portName) const = 0;
};

// The enumerator of this system. On Linux it reads the sysfs tree under MOVANE_SYSFS_ROOT
// (default "/sys") and names ports in MOVANE_DEV_DIR (default "/dev"), so tests and the demo
// can show it a device of their own.
std::unique_ptr<UsbDevices> createUsbDevices();

} // namespace platform
