#pragma once

#include "platform/connectivity.h"

#include <QDBusConnection>

namespace platform {

// Connectivity from NetworkManager over D-Bus: its "PrimaryConnectionType", read when the watch
// starts and again at each change NetworkManager announces. The watch fails when NetworkManager
// leaves the bus or the first reading is refused. Handlers run on the thread that owns `bus`
// (the UI thread), from its event loop.
class NetworkManagerConnectivity final : public Connectivity {
public:
    static constexpr const char* kService = "org.freedesktop.NetworkManager";

    explicit NetworkManagerConnectivity(QDBusConnection bus);

    std::unique_ptr<ConnectivityWatch> watch(EventHandler onEvent, FailureHandler onFailure) override;

    // The kind NetworkManager's connection type names ("802-11-wireless", "802-3-ethernet", ...).
    static ConnectionKind kindOf(const QString& connectionType);
    // Whether NetworkManager is on the system bus.
    static bool available();

private:
    QDBusConnection m_bus;
};

} // namespace platform
