/*
 * Finds a USB device by the text it reports and the serial ports that carry its vendor and product
 * ids. The constructor calls refresh with the description, and refresh runs findUsbDevices, which
 * fixes both ids from the first matching device while they are empty. Only when that walk finds
 * something does refresh replace the port list through findPorts. firstPortPath and
 * isDevicePresent each work on one such search object.
 */
#include "satlib/comm/usb_serial_devices.h"

namespace {

constexpr std::size_t kIdLength = 8; // "VID_" or "PID_" and four hexadecimal digits

// The 8 characters from where `prefix` occurs in `id` (fewer at its end), or empty.
std::string idPart(const std::string& id, const char* prefix) {
    // substr stops at the end of the text, so a prefix near the end yields fewer than 8
    // characters; for the id "USB\VID_1234&PID_5678\X" and the prefix "PID_" the result is
    // "PID_5678".
    const std::size_t at = id.find(prefix);
    return at == std::string::npos ? std::string() : id.substr(at, kIdLength);
}

// An empty part never counts as carried, so an id that was never learned matches no device and no
// port.
bool carries(const std::string& id, const std::string& part) {
    return !part.empty() && id.find(part) != std::string::npos;
}

} // namespace

UsbSerialDevices::UsbSerialDevices(std::string description, std::string vid, std::string pid,
                                   std::shared_ptr<const platform::UsbDevices> devices)
    : m_devices(devices ? std::move(devices)
                        : std::shared_ptr<const platform::UsbDevices>(platform::createUsbDevices())),
      m_description(std::move(description)), m_vid(std::move(vid)), m_pid(std::move(pid)) {
    refresh(m_description);
}

void UsbSerialDevices::refresh(const std::string& expected) {
    if (!findUsbDevices(expected).empty()) {
        m_ports = findPorts();
    }
}

std::vector<std::string> UsbSerialDevices::findUsbDevices(const std::string& expected) {
    std::vector<std::string> found;
    const std::string& wanted = expected.empty() ? m_description : expected;
    if (wanted.empty()) {
        return found;
    }
    for (const platform::UsbDevice& device : m_devices->usbDevices()) {
        if (device.description.find(wanted) == std::string::npos) {
            continue;
        }
        // If a matching device's id holds neither prefix, both ids stay empty and the next
        // matching device tries again; if it holds only one, the other stays empty and later
        // devices cannot match.
        if (m_vid.empty() && m_pid.empty()) {
            m_vid = idPart(device.instanceId, "VID_");
            m_pid = idPart(device.instanceId, "PID_");
            found.push_back(m_vid + "&" + m_pid);
        } else if (carries(device.instanceId, m_vid) && carries(device.instanceId, m_pid)) {
            found.push_back(m_vid + "&" + m_pid);
        }
    }
    return found;
}

std::vector<std::string> UsbSerialDevices::findPorts() const {
    std::vector<std::string> found;
    for (const platform::SerialPortDevice& port : m_devices->serialPorts()) {
        if (carries(port.instanceId, m_vid) && carries(port.instanceId, m_pid)) {
            found.push_back(port.portName);
        }
    }
    return found;
}

std::string firstPortPath(const UsbSerialDevices& devices) {
    return devices.ports().empty() ? std::string() : devices.portPath(devices.ports().front());
}

bool isDevicePresent(const std::string& description, std::shared_ptr<const platform::UsbDevices> devices) {
    // The constructor has already walked once and may have fixed the ids, so this second walk
    // counts only devices that carry them.
    UsbSerialDevices search(description, "", "", std::move(devices));
    return !search.findUsbDevices(description).empty();
}
