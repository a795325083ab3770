#pragma once

#include "satlib/comm/i_comm_channel.h"

#include <memory>
#include <string>

namespace Movanelib::Api {

// How the session reaches the SAT device: finding its port, telling whether it is plugged in,
// and making a channel for a port path. The library uses the USB one; tests give their own.
class DeviceConnector {
public:
    virtual ~DeviceConnector() = default;

    // The path of the device's first serial port, empty when the device or its port is
    // missing. Walks the present devices on every call.
    virtual std::string discoverPort() const = 0;

    // True when the device is present on USB; opens no port.
    virtual bool isDevicePresent() const = 0;

    // A new channel for the path, not yet opened.
    virtual std::unique_ptr<Comm::ICommChannel> createChannel(const std::string& portPath) const = 0;
};

} // namespace Movanelib::Api
