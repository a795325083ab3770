#pragma once

#include "platform/connectivity.h"

#include <chrono>
#include <filesystem>

namespace platform {

// Connectivity from the kernel's network interfaces under a sysfs folder: the best interface
// that is up decides the kind (Ethernet, then Wi-Fi, then mobile, VPN, Bluetooth, other).
class SysfsConnectivity final : public Connectivity {
public:
    explicit SysfsConnectivity(std::filesystem::path netFolder = "/sys/class/net",
                               std::chrono::milliseconds period = std::chrono::seconds(1));

    std::unique_ptr<ConnectivityWatch> watch(EventHandler onEvent, FailureHandler onFailure) override;

    // The kind the interfaces in `netFolder` give now; throws std::filesystem::filesystem_error
    // when the folder cannot be read.
    static ConnectionKind currentKind(const std::filesystem::path& netFolder);

private:
    std::filesystem::path m_folder;
    std::chrono::milliseconds m_period;
};

} // namespace platform
