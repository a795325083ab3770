/*
 * Turns NetworkManager's primary connection type on a given D-Bus connection into ConnectionKind
 * events, and picks the sysfs source instead when NetworkManager is not on the system bus. Each
 * watch subscribes to PropertiesChanged, watches for NetworkManager leaving the bus, then sends an
 * asynchronous Get for the starting value. All three paths end in report or fail. After the first
 * failure the watch stays silent: `m_failed` blocks any further events and failures, so the
 * failure handler runs at most once.
 */
#include "platform/posix/network_manager_connectivity.h"

#include "platform/posix/sysfs_connectivity.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QObject>

namespace platform {
namespace {

const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kInterface = QStringLiteral("org.freedesktop.NetworkManager");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kPrimaryType = QStringLiteral("PrimaryConnectionType");

// A QObject so it can own the string-based D-Bus slot, the service watcher and the pending-call
// watcher as children.
class NetworkManagerWatch final : public QObject, public ConnectivityWatch {
    Q_OBJECT

public:
    NetworkManagerWatch(QDBusConnection bus, Connectivity::EventHandler onEvent,
                        Connectivity::FailureHandler onFailure)
        : m_bus(std::move(bus)), m_onEvent(std::move(onEvent)), m_onFailure(std::move(onFailure)),
          m_serviceWatcher(QLatin1String(NetworkManagerConnectivity::kService), m_bus,
                           QDBusServiceWatcher::WatchForUnregistration) {
        // The signature inside SLOT must match propertiesChanged's parameters for D-Bus to deliver
        // the signal to it.
        m_bus.connect(QLatin1String(NetworkManagerConnectivity::kService), kPath, kProperties,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // Only unregistration is watched: NetworkManager coming back does not revive a failed
        // watch.
        connect(&m_serviceWatcher, &QDBusServiceWatcher::serviceUnregistered, this,
                [this] { fail("NetworkManager left the system bus"); });
        QDBusMessage get = QDBusMessage::createMethodCall(QLatin1String(NetworkManagerConnectivity::kService),
                                                          kPath, kProperties, QStringLiteral("Get"));
        // Properties.Get takes the interface name first, then the property name.
        get << kInterface << kPrimaryType;
        // Parented to this, so destroying the watch before the reply arrives also deletes the
        // watcher and drops the callback.
        auto* pending = new QDBusPendingCallWatcher(m_bus.asyncCall(get), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
            // deleteLater, because the watcher is still emitting the signal that runs this code.
            call->deleteLater();
            const QDBusPendingReply<QDBusVariant> reply = *call;
            if (reply.isError())
                return fail(reply.error().message().toStdString());
            report(reply.value().variant().toString());
        });
    }

private slots:
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&) {
        // The signal carries every changed NetworkManager property; only a change to the primary
        // type is reported, and the invalidated list is ignored.
        if (interface == kInterface && changed.contains(kPrimaryType))
            report(changed.value(kPrimaryType).toString());
    }

private:
    void report(const QString& type) {
        if (!m_failed)
            m_onEvent(NetworkManagerConnectivity::kindOf(type));
    }
    void fail(const std::string& reason) {
        // Unregistration and a refused Get can both arrive, and the handler must hear only one of
        // them.
        if (m_failed)
            return;
        m_failed = true;
        m_onFailure(reason);
    }

    QDBusConnection m_bus;
    Connectivity::EventHandler m_onEvent;
    Connectivity::FailureHandler m_onFailure;
    QDBusServiceWatcher m_serviceWatcher;
    bool m_failed = false;
};

} // namespace

NetworkManagerConnectivity::NetworkManagerConnectivity(QDBusConnection bus) : m_bus(std::move(bus)) {}

std::unique_ptr<ConnectivityWatch> NetworkManagerConnectivity::watch(EventHandler onEvent,
                                                                     FailureHandler onFailure) {
    return std::make_unique<NetworkManagerWatch>(m_bus, std::move(onEvent), std::move(onFailure));
}

// Exact string matches. For example, "802-11-wireless" gives Wifi, "wireguard" gives Vpn, an empty
// type (no primary connection) gives None, and any unlisted type such as "loopback" gives Other.
ConnectionKind NetworkManagerConnectivity::kindOf(const QString& connectionType) {
    if (connectionType == QLatin1String("802-11-wireless"))
        return ConnectionKind::Wifi;
    if (connectionType == QLatin1String("802-3-ethernet"))
        return ConnectionKind::Ethernet;
    if (connectionType == QLatin1String("gsm") || connectionType == QLatin1String("cdma"))
        return ConnectionKind::Mobile;
    if (connectionType == QLatin1String("vpn") || connectionType == QLatin1String("wireguard") ||
        connectionType == QLatin1String("tun"))
        return ConnectionKind::Vpn;
    if (connectionType == QLatin1String("bluetooth"))
        return ConnectionKind::Bluetooth;
    return connectionType.isEmpty() ? ConnectionKind::None : ConnectionKind::Other;
}

bool NetworkManagerConnectivity::available() {
    const QDBusConnection bus = QDBusConnection::systemBus();
    // A blocking call on the system bus. A failed reply reads as false, which selects the sysfs
    // source.
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(QLatin1String(kService)).value();
}

// NetworkManager when it runs; otherwise the kernel's view of the interfaces.
std::unique_ptr<Connectivity> createConnectivity() {
    // Decided once at creation: if NetworkManager starts later, the sysfs source stays in use.
    if (NetworkManagerConnectivity::available())
        return std::make_unique<NetworkManagerConnectivity>(QDBusConnection::systemBus());
    return std::make_unique<SysfsConnectivity>();
}

} // namespace platform

#include "network_manager_connectivity.moc"
