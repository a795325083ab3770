#pragma once

#include "platform/usb_devices.h"

#include <filesystem>

namespace platform {

// USB devices and their serial ports read from a sysfs tree: USB devices are the entries of
// <sysfs>/bus/usb/devices that carry idVendor and idProduct (their "product" file is the
// bus-reported text); serial ports are the entries of <sysfs>/class/tty whose "device" link
// leads, walking up, to such a device, and whose node exists in the device folder.
class PosixUsbDevices final : public UsbDevices {
public:
    PosixUsbDevices(std::filesystem::path sysfsRoot, std::filesystem::path deviceFolder);

    std::vector<UsbDevice> usbDevices() const override;
    std::vector<SerialPortDevice> serialPorts() const override;
    std::string portPath(const std::string& portName) const override;

private:
    std::filesystem::path m_sysfsRoot;
    std::filesystem::path m_deviceFolder;
};

} // namespace platform
