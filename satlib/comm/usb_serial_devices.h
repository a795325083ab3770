#pragma once

#include "platform/usb_devices.h"

#include <memory>
#include <string>
#include <vector>

// Finds the serial ports of a USB device known by the product text it reports on the bus.
// The whole walk happens in the constructor: the first present USB device whose text
// contains `description` fixes the vendor and product ids (unless they were given), and the
// ports are the present serial ports that carry both ids, in enumeration order. Nothing is
// cached between objects, so each construction sees the devices present at that moment.
// Reports no errors: failure shows as empty ids or no ports. Runs on the calling thread.
class UsbSerialDevices {
public:
    // `vid` and `pid` are "VID_xxxx" and "PID_xxxx", or empty to learn them. `devices` lets
    // tests show a device tree of their own; null means this system's.
    UsbSerialDevices(std::string description, std::string vid, std::string pid,
                     std::shared_ptr<const platform::UsbDevices> devices = nullptr);
    virtual ~UsbSerialDevices() = default;

    // Walks the USB devices for `expected`; when any matches, replaces the ports with the
    // present ones carrying the ids, otherwise leaves them as they were.
    void refresh(const std::string& expected);
    // One "VID_xxxx&PID_xxxx" entry per matching USB device (not made unique). While both ids
    // are empty the first device whose text contains `expected` (or the description, when
    // `expected` is empty) fixes them; afterwards devices must also carry both ids.
    std::vector<std::string> findUsbDevices(const std::string& expected);
    // The names of the present serial ports that carry both ids.
    std::vector<std::string> findPorts() const;

    const std::string& description() const { return m_description; }
    const std::string& vid() const { return m_vid; }
    const std::string& pid() const { return m_pid; }
    const std::vector<std::string>& ports() const { return m_ports; }
    // The path that opens a port found here.
    std::string portPath(const std::string& portName) const { return m_devices->portPath(portName); }

private:
    std::shared_ptr<const platform::UsbDevices> m_devices;
    std::string m_description;
    std::string m_vid;
    std::string m_pid;
    std::vector<std::string> m_ports;
};

// The path of the first port found, or empty when there is none.
std::string firstPortPath(const UsbSerialDevices& devices);

// True when a present USB device reports a text containing `description`. Opens no port.
bool isDevicePresent(const std::string& description,
                     std::shared_ptr<const platform::UsbDevices> devices = nullptr);
