#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// What went wrong in the last failing call of a serial port: the system's error code (errno
// or the Windows error code) and a text naming the step, the device path and the system's
// own explanation.
struct SerialError {
    int code = 0;
    std::string message;
    // True when the system's open call itself failed and no handle was obtained; false when a
    // later step failed, as for a device that opened but is no serial port.
    bool inOpen = false;
};

// Outcome of one bounded read.
struct SerialRead {
    std::size_t count = 0; // bytes placed in the buffer; 0 with `failed` false is a timeout
    bool failed = false;   // the read failed or the device is gone (see lastError)
};

// One serial device opened for exclusive use, in raw 8N1 mode without flow control.
// Not thread-safe, except for interrupt: its owner serialises the other calls. Every call
// returns within the waits it is given; none blocks without bound.
class SerialPort {
public:
    static constexpr unsigned kFastBaud = 4'000'000;
    static constexpr unsigned kFallbackBaud = 115'200;

    virtual ~SerialPort() = default;

    // Opens `path` exclusively (another holder makes it fail), raw 8N1, at kFastBaud, or at
    // kFallbackBaud when the device refuses the fast rate (the rate is read back to be sure
    // it took), with DTR and RTS off, and discards whatever was pending in both directions.
    // False when already open or any step fails; nothing stays open then (see lastError).
    virtual bool open(const std::string& path) = 0;

    // Gives up the exclusive claim, discards output not sent yet and releases the handle, also
    // when the device no longer answers. Nothing when not open.
    virtual void close() = 0;

    // True while a handle is held (from a successful open until close).
    virtual bool isOpen() const = 0;

    // True when the held handle still answers as a serial port: false once the device is
    // unplugged, even though the handle is still held.
    virtual bool answers() const = 0;

    // The rate the port runs at after a successful open; 0 when not open.
    virtual unsigned baudRate() const = 0;

    // Discards the input received and not read yet. False on failure.
    virtual bool purgeInput() = 0;

    // Number of received bytes waiting to be read, or -1 when the port cannot tell (not
    // open, device gone).
    virtual long bytesWaiting() = 0;

    // Writes as much of `data` as the device takes within `wait`; returns the count written
    // (possibly 0), or -1 on failure.
    virtual long write(std::string_view data, std::chrono::milliseconds wait) = 0;

    // Waits up to `wait` until the bytes written have been handed on to the device; false
    // when they have not by then, or the system refused the request.
    virtual bool drain(std::chrono::milliseconds wait) = 0;

    // Reads up to `capacity` bytes: waits up to `firstByte` for the first byte, then keeps
    // reading while further bytes arrive within `gap` of each other, until the buffer is
    // full. A device that is gone or a failing read gives `failed`.
    virtual SerialRead read(char* buffer, std::size_t capacity, std::chrono::milliseconds firstByte,
                            std::chrono::milliseconds gap) = 0;

    // The error of the last failing call.
    virtual const SerialError& lastError() const = 0;

    // Callable from any thread, also while another thread waits in read, write or drain:
    // ends that wait at once, and every later one until the port is opened again, as a
    // failure.
    virtual void interrupt() = 0;
};

// A closed serial port of this system.
std::unique_ptr<SerialPort> createSerialPort();

} // namespace platform
