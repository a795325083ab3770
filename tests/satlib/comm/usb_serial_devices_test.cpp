/*
 * Builds a sysfs-style tree and a device folder in a temporary folder and runs UsbSerialDevices
 * over PosixUsbDevices reading them. The tests cover finding the port of the device whose product
 * text contains the description, and exact letter case. They also cover a device without a node,
 * several devices sharing ids, fixed ids, unplugging between searches, and folders taken from the
 * environment.
 */
#include "platform/posix/posix_usb_devices.h"
#include "satlib/comm/usb_serial_devices.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

namespace fs = std::filesystem;
using testsupport::writeFile;

// A sysfs-shaped tree and a device folder, built the way the kernel lays them out: device
// folders under devices/, reached through links from bus/usb/devices and class/tty.
class FakeSystem {
public:
    // Both roots sit in the temporary folder, so each test starts from an empty system.
    fs::path sysfs() const { return m_folder.path() / "sys"; }
    fs::path dev() const { return m_folder.path() / "dev"; }

    void addUsbDevice(const std::string& name, const std::string& vid, const std::string& pid,
                      const std::string& product) {
        const fs::path device = sysfs() / "devices" / "usb1" / name;
        fs::create_directories(device);
        writeFile(device / "idVendor", vid + "\n");
        writeFile(device / "idProduct", pid + "\n");
        writeFile(device / "product", product + "\n");
        fs::create_directories(sysfs() / "bus" / "usb" / "devices");
        // From sys/bus/usb/devices, three levels up is sys, so the link reaches
        // devices/usb1/<name>.
        fs::create_directory_symlink("../../../devices/usb1/" + name,
                                     sysfs() / "bus" / "usb" / "devices" / name);
    }

    // A tty under interface 1.0 of a USB device (or a virtual one for an empty device name),
    // with its node in the device folder when `withNode`.
    void addTty(const std::string& tty, const std::string& device, bool withNode = true) {
        // An empty device name gives devices/virtual and an interface folder named ":1.0" with no
        // device link, as ttyS0 uses.
        const fs::path base =
            device.empty() ? fs::path("devices/virtual") : fs::path("devices/usb1") / device;
        const fs::path folder = sysfs() / base / (device + ":1.0") / "tty" / tty;
        fs::create_directories(folder);
        if (!device.empty()) {
            // The link sits in the tty's own folder: three levels up from it is the device folder,
            // so the link names the device's 1.0 interface.
            fs::create_directory_symlink("../../../" + device + ":1.0", folder / "device");
        }
        fs::create_directories(sysfs() / "class" / "tty");
        // From sys/class/tty, two levels up is sys, where the tty folder lives under base.
        fs::create_directory_symlink(fs::path("../..") / base / (device + ":1.0") / "tty" / tty,
                                     sysfs() / "class" / "tty" / tty);
        if (withNode) {
            fs::create_directories(dev());
            // Writing the node as an empty file is enough; without it the device is known but has
            // no port.
            writeFile(dev() / tty, "");
        }
    }

    std::shared_ptr<const platform::UsbDevices> devices() const {
        return std::make_shared<platform::PosixUsbDevices>(sysfs(), dev());
    }

private:
    testsupport::TempFolder m_folder;
};

class UsbSerialDevicesTest : public ::testing::Test {
protected:
    UsbSerialDevices find(const std::string& description = "Movane") const {
        // Empty vid and pid leave the ids to be taken from the first device that matches.
        return UsbSerialDevices(description, "", "", system.devices());
    }
    FakeSystem system;
};

TEST_F(UsbSerialDevicesTest, FindsThePortOfTheDeviceWhoseProductTextContainsTheDescription) {
    system.addUsbDevice("1-2", "046d", "c52b", "USB Receiver");
    system.addTty("ttyUSB0", "1-2");
    system.addTty("ttyS0", "");
    system.addUsbDevice("1-4", "2fe3", "0100", "Modulo Movane SAT v2");
    system.addTty("ttyACM0", "1-4");

    const UsbSerialDevices found = find();
    // Ids come back prefixed and upper-cased: "2fe3" reads as "VID_2FE3".
    EXPECT_EQ(found.vid(), "VID_2FE3");
    EXPECT_EQ(found.pid(), "PID_0100");
    EXPECT_EQ(found.ports(), std::vector<std::string>{(system.dev() / "ttyACM0").string()});
    EXPECT_EQ(firstPortPath(found), (system.dev() / "ttyACM0").string());
    EXPECT_TRUE(isDevicePresent("Movane", system.devices()));
}

TEST_F(UsbSerialDevicesTest, FindsNothingWithoutAMatchingDevice) {
    system.addUsbDevice("1-4", "2fe3", "0100", "MOVANE SAT"); // letter case differs
    system.addTty("ttyACM0", "1-4");
    // The same holds for an empty description.
    for (const std::string description : {"Movane", ""}) {
        const UsbSerialDevices found = find(description);
        EXPECT_EQ(found.vid(), "");
        EXPECT_EQ(found.pid(), "");
        EXPECT_TRUE(found.ports().empty());
        EXPECT_EQ(firstPortPath(found), "");
        EXPECT_FALSE(isDevicePresent(description, system.devices()));
    }
}

TEST_F(UsbSerialDevicesTest, KnowsTheDeviceButNoPortWhileItsPortIsAbsent) {
    system.addUsbDevice("1-4", "2fe3", "0100", "Movane");
    // Without the node, the ids are found but no port is.
    system.addTty("ttyACM0", "1-4", false);
    const UsbSerialDevices found = find();
    EXPECT_EQ(found.vid(), "VID_2FE3");
    EXPECT_TRUE(found.ports().empty());
    EXPECT_EQ(firstPortPath(found), "");
    EXPECT_TRUE(isDevicePresent("Movane", system.devices()));
}

TEST_F(UsbSerialDevicesTest, ListsEveryPortOfTheFirstDevicesIdsInOrder) {
    system.addUsbDevice("1-4", "2fe3", "0100", "Movane");
    system.addTty("ttyACM0", "1-4");
    system.addUsbDevice("1-5", "2fe3", "0100", "Movane");
    system.addTty("ttyACM1", "1-5");
    // 1-6 also reports Movane but with PID 0200, so neither it nor ttyACM2 is listed once the
    // first device has fixed the ids.
    system.addUsbDevice("1-6", "2fe3", "0200", "Movane"); // other ids: left out once fixed
    system.addTty("ttyACM2", "1-6");

    UsbSerialDevices found = find();
    EXPECT_EQ(found.findUsbDevices("Movane"),
              (std::vector<std::string>{"VID_2FE3&PID_0100", "VID_2FE3&PID_0100"}));
    EXPECT_EQ(found.ports(), (std::vector<std::string>{(system.dev() / "ttyACM0").string(),
                                                       (system.dev() / "ttyACM1").string()}));
    EXPECT_EQ(firstPortPath(found), (system.dev() / "ttyACM0").string());
}

TEST_F(UsbSerialDevicesTest, MatchesOnlyTheIdsItWasGiven) {
    system.addUsbDevice("1-4", "2fe3", "0100", "Movane");
    system.addTty("ttyACM0", "1-4");
    // Both given ids must match: the right vendor with another product finds no port.
    EXPECT_TRUE(UsbSerialDevices("Movane", "VID_2FE3", "PID_0999", system.devices()).ports().empty());
    EXPECT_EQ(UsbSerialDevices("Movane", "VID_2FE3", "PID_0100", system.devices()).ports().size(), 1u);
}

TEST_F(UsbSerialDevicesTest, SeesADeviceUnpluggedBetweenTwoSearches) {
    system.addUsbDevice("1-4", "2fe3", "0100", "Movane");
    system.addTty("ttyACM0", "1-4");
    EXPECT_EQ(find().ports().size(), 1u);
    fs::remove(system.dev() / "ttyACM0");
    // Each search rereads the folders, so the second one finds neither port nor device.
    fs::remove_all(system.sysfs());
    EXPECT_TRUE(find().ports().empty());
    EXPECT_FALSE(isDevicePresent("Movane", system.devices()));
}

TEST_F(UsbSerialDevicesTest, SystemEnumeratorReadsItsFoldersFromTheEnvironment) {
    system.addUsbDevice("1-4", "2fe3", "0100", "Movane");
    system.addTty("ttyACM0", "1-4");
    setenv("MOVANE_SYSFS_ROOT", system.sysfs().c_str(), 1);
    setenv("MOVANE_DEV_DIR", system.dev().c_str(), 1);
    const UsbSerialDevices found("Movane", "", "");
    // The variables are gone before firstPortPath runs, so the search happened in the constructor.
    unsetenv("MOVANE_SYSFS_ROOT");
    unsetenv("MOVANE_DEV_DIR");
    EXPECT_EQ(firstPortPath(found), (system.dev() / "ttyACM0").string());
}

} // namespace
