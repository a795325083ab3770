#pragma once

#include <cstddef>
#include <memory>
#include <string>

namespace platform {

// An open USB printer-class device. Reads and writes are synchronous and bounded, so a printer
// out of paper or gone never blocks the caller for ever. Used from one thread at a time.
class UsbPrinter {
public:
    virtual ~UsbPrinter() = default;

    // Writes all `size` bytes, giving up once the device has accepted nothing for `timeoutMs`
    // (a printer out of paper stops taking bytes). Returns the number written (short when it
    // gave up), or a value below 1 on failure (0 when nothing was accepted in time, minus the
    // system error code otherwise).
    virtual long write(const char* data, std::size_t size, int timeoutMs) = 0;

    // Waits up to `timeoutMs` for an answer and returns the bytes of one read (at most
    // `capacity`): > 0 bytes read, 0 nothing arrived in time, < 0 minus the system error code.
    virtual long read(char* buffer, std::size_t capacity, int timeoutMs) = 0;

    // Closes the device: 0, or the system error code (the device then stays open).
    virtual int close() = 0;
};

// Outcome of opening a USB printer.
struct UsbPrinterOpen {
    std::unique_ptr<UsbPrinter> printer; // set when `result` is 0
    int result = 0;  // 0 open; -21 no present printer matches; -22 the device would not open;
                     // a positive system error code when the enumeration itself failed
    int osError = 0; // with -22: the system error code of the failed open
};

// Opens the first present USB printer-class interface (in enumeration order) whose hardware
// id contains `matchText` ("VID_XXXX&PID_YYYY", upper-case hexadecimal, case-sensitive).
// Linux: interfaces are the usb/lpN devices listed under <sysfs>/class/usbmisc (sysfs root
// "/sys", or ORN_USB_SYSFS_ROOT), their ids read from the USB device above the interface; the
// node is <dev>/lpN (dev "/dev/usb", or ORN_USB_DEV_DIR). Windows: SetupDi over the USB
// printer interface class, opened with CreateFileW.
UsbPrinterOpen openUsbPrinter(const std::string& matchText);

} // namespace platform
