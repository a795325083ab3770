// The SAT library's sale call with outside XML: the repairs, the check against the built-in
// schema and the local refusal line, on a port that opens but where no device takes a byte,
// so a sale that passes the check fails at its send and nothing waits.
#include "satlib/api/command_exports.h"
#include "satlib/api/device_connector.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace {

namespace Comm = Movanelib::Comm;

class SilentPort final : public Comm::ICommChannel {
public:
    bool open() override { return true; }
    bool close() override { return true; }
    bool isOpen() override { return true; }
    bool send(const Comm::ICommSendMessage&) override { return false; }
    bool receive(Comm::ICommReceiveMessage&) override { return false; }
    void interrupt() override {}
};

class SilentPortConnector final : public Movanelib::Api::DeviceConnector {
public:
    std::string discoverPort() const override { return "/dev/ttyACM0"; }
    bool isDevicePresent() const override { return false; }
    std::unique_ptr<Comm::ICommChannel> createChannel(const std::string&) const override {
        return std::make_unique<SilentPort>();
    }
};

// The session of the run, its channel opened once.
struct SilentSession {
    SilentSession() { session.connect(); }
    Movanelib::Api::SatSession session{std::make_unique<SilentPortConnector>()};
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static SilentSession silent;

    // The export takes a C text: the bytes up to the first NUL are what a caller can pass.
    const std::string sale(reinterpret_cast<const char*>(data), size);
    Movanelib::Api::enviarDadosVenda(silent.session, 42, "12345678", sale.c_str());
    return 0;
}
