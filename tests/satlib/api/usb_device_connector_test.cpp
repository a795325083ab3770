/*
 * Tests UsbDeviceConnector over a fixed list of USB devices and serial ports, where each port
 * carries the id of the device it belongs to. Discovery takes the device whose description
 * contains "Movane" and returns the path of its port.
 */
#include "satlib/api/usb_device_connector.h"

#include <gtest/gtest.h>

namespace {

using Movanelib::Api::UsbDeviceConnector;

// The devices the system would list, as plain data.
class ListedDevices final : public platform::UsbDevices {
public:
    std::vector<platform::UsbDevice> usb;
    std::vector<platform::SerialPortDevice> ports;

    std::vector<platform::UsbDevice> usbDevices() const override { return usb; }
    std::vector<platform::SerialPortDevice> serialPorts() const override { return ports; }
    // Paths are "/dev/" plus the port name, so ttyACM3 becomes the "/dev/ttyACM3" expected below.
    std::string portPath(const std::string& portName) const override { return "/dev/" + portName; }
};

TEST(UsbDeviceConnectorTest, FindsThePortOfTheDeviceReportingMovane) {
    auto devices = std::make_shared<ListedDevices>();
    devices->usb = {{"USB\\VID_1234&PID_0001\\1", "Impressora"},
                    {"USB\\VID_0ABC&PID_0DEF\\7", "SAT Movane v2"}};
    devices->ports = {{"USB\\VID_1234&PID_0001\\1", "ttyUSB0"}, {"USB\\VID_0ABC&PID_0DEF\\7", "ttyACM3"}};
    const UsbDeviceConnector connector(devices);
    EXPECT_EQ(connector.discoverPort(), "/dev/ttyACM3");
    EXPECT_TRUE(connector.isDevicePresent());
}

TEST(UsbDeviceConnectorTest, NoDeviceOrNoPortGivesNoPath) {
    auto devices = std::make_shared<ListedDevices>();
    // The match is case-sensitive: "movane" finds no device, so presence is false as well as the
    // path empty.
    devices->usb = {{"USB\\VID_0ABC&PID_0DEF\\7", "movane"}};
    const UsbDeviceConnector lowerCase(devices);
    EXPECT_EQ(lowerCase.discoverPort(), "");
    EXPECT_FALSE(lowerCase.isDevicePresent());

    // When the device is listed but no port carries its id, it counts as present while discovery
    // still gives no path.
    devices->usb = {{"USB\\VID_0ABC&PID_0DEF\\7", "Movane"}};
    const UsbDeviceConnector withoutPort(devices);
    EXPECT_EQ(withoutPort.discoverPort(), "");
    EXPECT_TRUE(withoutPort.isDevicePresent());
}

} // namespace
