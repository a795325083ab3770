/*
 * Finds the device by its description text in the tree it was given, or the system's tree when
 * none, and opens serial channels on a port path.
 */
#include "satlib/api/usb_device_connector.h"

#include "satlib/comm/comm_channel.h"
#include "satlib/comm/usb_serial_devices.h"

namespace Movanelib::Api {

std::string UsbDeviceConnector::discoverPort() const {
    const UsbSerialDevices devices(kDeviceDescription, "", "", m_devices);
    // A missing vendor or product id means no device, so the empty path makes connect fail.
    if (devices.vid().empty() || devices.pid().empty())
        return {};
    return firstPortPath(devices);
}

bool UsbDeviceConnector::isDevicePresent() const {
    return ::isDevicePresent(kDeviceDescription, m_devices);
}

std::unique_ptr<Comm::ICommChannel> UsbDeviceConnector::createChannel(const std::string& portPath) const {
    return std::make_unique<Comm::CommChannel>(portPath);
}

} // namespace Movanelib::Api
