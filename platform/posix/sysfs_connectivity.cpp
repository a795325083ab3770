/*
 * Decides the kind of network connection from the interfaces under a sysfs net folder and reports
 * changes by polling. currentKind skips loopback and any interface whose operstate is not "up",
 * classifies the rest from their type number, uevent DEVTYPE and marker files, and returns the
 * best by a fixed rank, or None. watch starts a PollingWatch whose thread calls currentKind every
 * period and reports the first kind and each change; a filesystem error is reported once and ends
 * polling. Destroying the watch wakes and joins that thread.
 */
#include "platform/posix/sysfs_connectivity.h"

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <thread>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kLoopbackType = 772; // ARPHRD_LOOPBACK
constexpr int kEthernetType = 1;   // ARPHRD_ETHER
constexpr int kPppType = 512;      // ARPHRD_PPP
constexpr int kNoneType = 65534;   // ARPHRD_NONE: tun devices

std::string firstLine(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

std::string deviceType(const fs::path& interface) {
    std::ifstream in(interface / "uevent");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("DEVTYPE=", 0) == 0)
            return line.substr(8);
    return {};
}

ConnectionKind kindOf(const fs::path& interface) {
    // An unreadable type file gives 0, which matches none of the type constants.
    const int type = std::atoi(firstLine(interface / "type").c_str());
    const std::string devtype = deviceType(interface);
    // The wireless markers are checked before the type number, because a wireless interface can
    // also carry type 1; bridges and bonds of type 1 fall through to Other.
    if (fs::exists(interface / "wireless") || fs::exists(interface / "phy80211") || devtype == "wlan")
        return ConnectionKind::Wifi;
    if (devtype == "wwan" || type == kPppType)
        return ConnectionKind::Mobile;
    if (devtype == "bluetooth")
        return ConnectionKind::Bluetooth;
    if (fs::exists(interface / "tun_flags") || type == kNoneType)
        return ConnectionKind::Vpn;
    if (type == kEthernetType && !fs::exists(interface / "bridge") && !fs::exists(interface / "bonding"))
        return ConnectionKind::Ethernet;
    return ConnectionKind::Other;
}

class PollingWatch final : public ConnectivityWatch {
public:
    PollingWatch(fs::path folder, std::chrono::milliseconds period, Connectivity::EventHandler onEvent,
                 Connectivity::FailureHandler onFailure)
        : m_thread([=, this] { run(folder, period, onEvent, onFailure); }) {}
    ~PollingWatch() override {
        {
            const std::lock_guard lock(m_mutex);
            // Set under the mutex so run cannot miss it between its check and its wait; handlers
            // run on this thread with the mutex held, so join waits for a running handler to
            // return.
            m_stopping = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    void run(const fs::path& folder, std::chrono::milliseconds period,
             const Connectivity::EventHandler& onEvent, const Connectivity::FailureHandler& onFailure) {
        // Empty at first, so the first reading is always reported, None included.
        std::optional<ConnectionKind> last;
        std::unique_lock lock(m_mutex);
        while (!m_stopping) {
            try {
                const ConnectionKind kind = SysfsConnectivity::currentKind(folder);
                if (kind != last)
                    onEvent(kind);
                last = kind;
            } catch (const fs::filesystem_error& error) {
                onFailure(error.what());
                // The thread ends here; no more events follow, and the destructor still joins it.
                return;
            }
            // The predicate makes a stop request end the wait early and ignores spurious wakeups.
            m_wake.wait_for(lock, period, [this] { return m_stopping; });
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once the rest is ready
};

} // namespace

SysfsConnectivity::SysfsConnectivity(std::filesystem::path netFolder, std::chrono::milliseconds period)
    : m_folder(std::move(netFolder)), m_period(period) {}

std::unique_ptr<ConnectivityWatch> SysfsConnectivity::watch(EventHandler onEvent, FailureHandler onFailure) {
    return std::make_unique<PollingWatch>(m_folder, m_period, std::move(onEvent), std::move(onFailure));
}

ConnectionKind SysfsConnectivity::currentKind(const std::filesystem::path& netFolder) {
    // Best first: a wired or wireless link is what the application calls online.
    static constexpr ConnectionKind kRank[] = {ConnectionKind::Ethernet,  ConnectionKind::Wifi,
                                               ConnectionKind::Mobile,    ConnectionKind::Vpn,
                                               ConnectionKind::Bluetooth, ConnectionKind::Other};
    std::size_t best = std::size(kRank);
    // Listing the folder and the exists checks in kindOf throw filesystem_error; unreadable
    // attribute files only give empty text.
    for (const fs::directory_entry& entry : fs::directory_iterator(netFolder)) {
        const fs::path interface = entry.path();
        if (std::atoi(firstLine(interface / "type").c_str()) == kLoopbackType ||
            firstLine(interface / "operstate") != "up")
            continue;
        const ConnectionKind kind = kindOf(interface);
        // Keeps the lowest rank index seen: with wlan0 (Wifi, 1) and tun0 (Vpn, 3) up, best is 1
        // and the result Wifi.
        best = std::min<std::size_t>(best,
                                     std::find(std::begin(kRank), std::end(kRank), kind) - std::begin(kRank));
    }
    // best still past the end means no interface other than loopback was up.
    return best < std::size(kRank) ? kRank[best] : ConnectionKind::None;
}

} // namespace platform
