#pragma once

#include "satlib/api/device_connector.h"

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

// A SAT device behind the channel interface, for the session's unit tests: it records every
// request line, answers each by a script, and can be unplugged and plugged in again. The
// end-to-end tests run the real channel against the simulator on a pseudo-terminal.
namespace satlibtest {

struct FakeDevice {
    std::mutex mutex;
    bool present = true; // on USB; false also makes open fail and isOpen answer false
    std::string port = "/dev/ttyACM7";
    std::vector<std::string> requests; // every line sent, as serialized
    std::vector<std::string> opened;   // every port path opened
    std::vector<std::string> log;      // "send"/"receive" in call order
    int discoveries = 0;
    std::chrono::milliseconds answerDelay{0};
    bool interrupted = false; // set by a channel's interrupt: receives fail from then on
    std::condition_variable wake; // a receive has begun, or a channel was interrupted
    // Answer to a request line; the default answers "<session>|06000|0000|ok" for its session.
    std::function<std::string(const std::string&)> answer = [](const std::string& request) {
        const std::size_t first = request.find('|');
        const std::size_t second = request.find_first_of("|\n", first + 1);
        return request.substr(first + 1, second - first - 1) + "|06000|0000|ok\r\n";
    };

    // Waits until a receive has begun: a command then waits on the device. False when `deadline`
    // passes first.
    bool waitForReceive(std::chrono::milliseconds deadline) {
        std::unique_lock lock(mutex);
        return wake.wait_for(lock, deadline, [this] { return !log.empty() && log.back() == "receive"; });
    }
};

class FakeChannel final : public Movanelib::Comm::ICommChannel {
public:
    FakeChannel(std::shared_ptr<FakeDevice> device, std::string path)
        : m_device(std::move(device)), m_path(std::move(path)) {}

    bool open() override {
        const std::lock_guard lock(m_device->mutex);
        if (m_opened || !m_device->present || m_path != m_device->port)
            return false;
        m_device->opened.push_back(m_path);
        return m_opened = true;
    }
    bool close() override { return std::exchange(m_opened, false); }
    bool isOpen() override {
        const std::lock_guard lock(m_device->mutex);
        return m_opened && m_device->present;
    }
    bool send(const Movanelib::Comm::ICommSendMessage& request) override {
        const std::lock_guard lock(m_device->mutex);
        m_device->log.push_back("send");
        m_device->requests.push_back(request.serialize());
        return m_device->present;
    }
    bool receive(Movanelib::Comm::ICommReceiveMessage& reply) override {
        std::unique_lock lock(m_device->mutex);
        m_device->log.push_back("receive");
        m_device->wake.notify_all();
        if (!m_device->present)
            return false;
        const std::string text = m_device->answer(m_device->requests.back());
        if (m_device->wake.wait_for(lock, m_device->answerDelay, [this] { return m_device->interrupted; }))
            return false;
        lock.unlock();
        reply.parse(text);
        return true;
    }
    void interrupt() override {
        const std::lock_guard lock(m_device->mutex);
        m_device->interrupted = true;
        m_device->wake.notify_all();
    }

private:
    std::shared_ptr<FakeDevice> m_device;
    std::string m_path;
    bool m_opened = false;
};

class FakeConnector final : public Movanelib::Api::DeviceConnector {
public:
    explicit FakeConnector(std::shared_ptr<FakeDevice> device) : m_device(std::move(device)) {}

    std::string discoverPort() const override {
        const std::lock_guard lock(m_device->mutex);
        ++m_device->discoveries;
        return m_device->present ? m_device->port : std::string();
    }
    bool isDevicePresent() const override {
        const std::lock_guard lock(m_device->mutex);
        return m_device->present;
    }
    std::unique_ptr<Movanelib::Comm::ICommChannel> createChannel(const std::string& portPath) const override {
        return std::make_unique<FakeChannel>(m_device, portPath);
    }

private:
    std::shared_ptr<FakeDevice> m_device;
};

} // namespace satlibtest
