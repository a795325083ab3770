#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The kind of the computer's current network connection.
enum class ConnectionKind { Wifi, Ethernet, Mobile, Vpn, Bluetooth, Other, None };

// Stops a watch when destroyed; returns after any handler that is running has returned.
class ConnectivityWatch {
public:
    virtual ~ConnectivityWatch() = default;
};

// The operating system's view of network connectivity, as a stream of events.
class Connectivity {
public:
    using EventHandler = std::function<void(ConnectionKind)>;
    using FailureHandler = std::function<void(const std::string& reason)>;

    virtual ~Connectivity() = default;

    // Starts watching: `onEvent` receives the current kind first, then the kind after each
    // change. When the source breaks, `onFailure` runs once and no event follows. Handlers run on
    // a thread of the implementation, never inside this call, until the watch is destroyed.
    virtual std::unique_ptr<ConnectivityWatch> watch(EventHandler onEvent, FailureHandler onFailure) = 0;
};

// This system's source: on Linux NetworkManager over D-Bus when it runs, else the kernel's
// interfaces (/sys/class/net, polled about once a second); on Windows the IP helper's adapters,
// polled likewise. Call it on the UI thread.
std::unique_ptr<Connectivity> createConnectivity();

} // namespace platform
