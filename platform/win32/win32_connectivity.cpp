// Connectivity on Windows: the IP helper's adapters, polled about once a second on a thread of
// the watch. Free of Qt.

#include "platform/connectivity.h"

// The IP helper needs winsock2 before windows.h, and both before itself.
// clang-format off
#include <winsock2.h>
#include <windows.h>
#include <iphlpapi.h>
// clang-format on

#include <algorithm>
#include <optional>
#include <vector>

namespace platform {
namespace {

constexpr ULONG kWwanType = 243; // IF_TYPE_WWANPP
// The second mobile-broadband interface type, which kindOf treats the same as 243.
constexpr ULONG kWwan2Type = 244;

// Any interface type not named here counts as Other, so kindOf never yields None.
ConnectionKind kindOf(const IP_ADAPTER_ADDRESSES& adapter) {
    switch (adapter.IfType) {
    case IF_TYPE_ETHERNET_CSMACD:
        return ConnectionKind::Ethernet;
    case IF_TYPE_IEEE80211:
        return ConnectionKind::Wifi;
    case kWwanType:
    case kWwan2Type:
        return ConnectionKind::Mobile;
    case IF_TYPE_PPP:
    case IF_TYPE_TUNNEL:
        return ConnectionKind::Vpn;
    default:
        return ConnectionKind::Other;
    }
}

// The best kind among the adapters that are up; nothing when the adapters cannot be listed.
std::optional<ConnectionKind> currentKind() {
    // Starts at 16 KiB. On ERROR_BUFFER_OVERFLOW the call writes the size it needs into `size`,
    // and the next attempt resizes to it. After three overflows the result is still not NO_ERROR,
    // so nothing is returned.
    ULONG size = 16 * 1024;
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result = GetAdaptersAddresses(
            AF_UNSPEC, GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER, nullptr,
            reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    // No adapters at all is a valid answer: no connection, not a failure.
    if (result == ERROR_NO_DATA)
        return ConnectionKind::None;
    if (result != NO_ERROR)
        return std::nullopt;
    // A lower index is preferred. Example: Wi-Fi (index 1) and a VPN (index 3) both up give min 1,
    // so Wifi. With no adapter up, best stays 5 and the result is None.
    static constexpr ConnectionKind kRank[] = {ConnectionKind::Ethernet, ConnectionKind::Wifi,
                                               ConnectionKind::Mobile, ConnectionKind::Vpn,
                                               ConnectionKind::Other};
    std::size_t best = std::size(kRank);
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter;
         adapter = adapter->Next) {
        // Adapters that are down, and the loopback one, do not count towards a connection.
        if (adapter->OperStatus != IfOperStatusUp || adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK)
            continue;
        const ConnectionKind kind = kindOf(*adapter);
        best = std::min<std::size_t>(best,
                                     std::find(std::begin(kRank), std::end(kRank), kind) - std::begin(kRank));
    }
    return best < std::size(kRank) ? kRank[best] : ConnectionKind::None;
}

// Polls on a thread of its own until the stop event is set.
class PollingWatch final : public ConnectivityWatch {
public:
    // The event is manual-reset and starts unsignalled. Once the destructor sets it, every later
    // wait in run sees it at once.
    PollingWatch(Connectivity::EventHandler onEvent, Connectivity::FailureHandler onFailure)
        : m_onEvent(std::move(onEvent)), m_onFailure(std::move(onFailure)),
          m_stop(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {
        m_thread = CreateThread(nullptr, 0, &PollingWatch::main, this, 0, nullptr);
    }
    // Setting the event ends run's one-second wait. Joining before closing the handles keeps the
    // thread from touching members of a destroyed object.
    ~PollingWatch() override {
        SetEvent(m_stop);
        if (m_thread) {
            WaitForSingleObject(m_thread, INFINITE);
            CloseHandle(m_thread);
        }
        CloseHandle(m_stop);
    }
    PollingWatch(const PollingWatch&) = delete;
    PollingWatch& operator=(const PollingWatch&) = delete;

private:
    static DWORD WINAPI main(LPVOID self) {
        static_cast<PollingWatch*>(self)->run();
        return 0;
    }
    void run() {
        // Empty at first, so the first successful poll is always reported.
        std::optional<ConnectionKind> last;
        do {
            const std::optional<ConnectionKind> kind = currentKind();
            // A failed listing is reported once and ends polling; no further events follow.
            if (!kind) {
                m_onFailure("GetAdaptersAddresses failed");
                return;
            }
            if (kind != last)
                m_onEvent(*kind);
            last = kind;
        } while (WaitForSingleObject(m_stop, 1000) == WAIT_TIMEOUT);
    }

    Connectivity::EventHandler m_onEvent;
    Connectivity::FailureHandler m_onFailure;
    HANDLE m_stop;
    HANDLE m_thread = nullptr;
};

class Win32Connectivity final : public Connectivity {
public:
    std::unique_ptr<ConnectivityWatch> watch(EventHandler onEvent, FailureHandler onFailure) override {
        return std::make_unique<PollingWatch>(std::move(onEvent), std::move(onFailure));
    }
};

} // namespace

std::unique_ptr<Connectivity> createConnectivity() {
    return std::make_unique<Win32Connectivity>();
}

} // namespace platform
