#pragma once

#include "platform/usb_devices.h"
#include "satlib/api/device_connector.h"

#include <memory>

namespace Movanelib::Api {

// The device as it shows on USB: a function reporting the product text "Movane", whose serial
// port is opened with the channel of this system.
class UsbDeviceConnector final : public DeviceConnector {
public:
    static constexpr const char* kDeviceDescription = "Movane";

    // `devices` lets tests show a device tree of their own; null means this system's.
    explicit UsbDeviceConnector(std::shared_ptr<const platform::UsbDevices> devices = nullptr)
        : m_devices(std::move(devices)) {}

    std::string discoverPort() const override;
    bool isDevicePresent() const override;
    std::unique_ptr<Comm::ICommChannel> createChannel(const std::string& portPath) const override;

private:
    std::shared_ptr<const platform::UsbDevices> m_devices;
};

} // namespace Movanelib::Api
