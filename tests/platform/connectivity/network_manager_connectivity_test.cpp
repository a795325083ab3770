// NetworkManager's side played by a fake service on a private D-Bus daemon.

#include "platform/posix/network_manager_connectivity.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDBusMessage>
#include <QProcess>
#include <QStandardPaths>

#include <vector>

namespace {

using platform::ConnectionKind;
using platform::NetworkManagerConnectivity;

// The object path and bus name under which the fake manager is exported and named on the private
// bus.
const QString kPath = QStringLiteral("/org/freedesktop/NetworkManager");
const QString kName = QStringLiteral("org.freedesktop.NetworkManager");

// Exports PrimaryConnectionType as a readable D-Bus property. type starts as wired ethernet, so
// the first report is Ethernet.
class FakeNetworkManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.NetworkManager")
    Q_PROPERTY(QString PrimaryConnectionType READ primaryConnectionType)

public:
    QString primaryConnectionType() const { return type; }
    QString type = QStringLiteral("802-3-ethernet");
};

class NetworkManagerConnectivityTest : public ::testing::Test {
protected:
    // Starts a private session bus from a config that listens in the temporary folder and allows
    // every send, own and receive. The test is skipped where dbus-daemon is not installed.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
            GTEST_SKIP() << "dbus-daemon is not installed";
        const auto config = m_folder.file("bus.conf");
        testsupport::writeFile(
            config, "<busconfig><type>session</type><listen>unix:tmpdir=" + m_folder.path().string() +
                        "</listen><policy context=\"default\"><allow send_destination=\"*\"/>"
                        "<allow own=\"*\"/><allow receive_sender=\"*\"/></policy></busconfig>");
        // --nofork keeps the daemon as a child of this QProcess, and --print-address=1 writes the
        // bus address to standard output, where it is read as the first line.
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--config-file=") + QString::fromStdString(config.string()),
                        QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        ASSERT_TRUE(m_daemon.waitForStarted());
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_daemon.canReadLine(); }));
        m_address = QString::fromUtf8(m_daemon.readLine().trimmed());
        // The service side connects under the name nm, apart from the client connection the test
        // opens, so the two ends talk through the daemon.
        m_service =
            std::make_unique<QDBusConnection>(QDBusConnection::connectToBus(m_address, QStringLiteral("nm")));
        // ExportAllProperties makes PrimaryConnectionType readable through the standard Properties
        // interface.
        ASSERT_TRUE(m_service->registerObject(kPath, &m_manager, QDBusConnection::ExportAllProperties));
        ASSERT_TRUE(m_service->registerService(kName));
    }
    // Both named connections are dropped before the daemon ends; nm is dropped only if SetUp got
    // far enough to create it.
    void TearDown() override {
        if (m_service)
            QDBusConnection::disconnectFromBus(QStringLiteral("nm"));
        QDBusConnection::disconnectFromBus(QStringLiteral("client"));
        m_daemon.terminate();
        m_daemon.waitForFinished();
    }
    // announce sets the property first, so a later read agrees with the signal. It then emits
    // PropertiesChanged with the interface name, the changed map and an empty list of invalidated
    // names.
    void announce(const QString& type) {
        m_manager.type = type;
        QDBusMessage signal = QDBusMessage::createSignal(
            kPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"));
        signal << kName << QVariantMap{{QStringLiteral("PrimaryConnectionType"), type}} << QStringList();
        m_service->send(signal);
    }

    testsupport::TempFolder m_folder;
    QProcess m_daemon;
    QString m_address;
    FakeNetworkManager m_manager;
    std::unique_ptr<QDBusConnection> m_service;
};

TEST_F(NetworkManagerConnectivityTest, ReportsThePrimaryConnectionThenEachChangeAndFailsWhenItLeaves) {
    NetworkManagerConnectivity source(QDBusConnection::connectToBus(m_address, QStringLiteral("client")));
    std::vector<ConnectionKind> events;
    std::string failure;
    auto watch = source.watch([&](ConnectionKind kind) { events.push_back(kind); },
                              [&](const std::string& reason) { failure = reason; });
    // watch() must not call the handler before it returns; the first report arrives only later,
    // which waitUntil waits for.
    EXPECT_TRUE(events.empty()) << "nothing inside watch()";
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], ConnectionKind::Ethernet);

    // Four changes in order, ending with the empty type, which maps to None.
    for (const char* type : {"gsm", "802-11-wireless", "vpn", ""})
        announce(QString::fromUtf8(type));
    ASSERT_TRUE(testsupport::waitUntil([&] { return events.size() == 5; }));
    EXPECT_EQ(events,
              (std::vector<ConnectionKind>{ConnectionKind::Ethernet, ConnectionKind::Mobile,
                                           ConnectionKind::Wifi, ConnectionKind::Vpn, ConnectionKind::None}));

    // Dropping the bus name takes the manager off the bus. The source must then report a failure
    // and stay silent even when the property is announced again.
    m_service->unregisterService(kName);
    ASSERT_TRUE(testsupport::waitUntil([&] { return !failure.empty(); }));
    announce(QStringLiteral("802-3-ethernet"));
    // processEvents gives any stray signal the chance to be delivered before the count is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(events.size(), 5u) << "no event after the failure";
}

TEST(NetworkManagerKindsTest, ConnectionTypesMapToKinds) {
    // Both mobile types map to Mobile, and vpn and wireguard both map to Vpn. An unlisted type
    // such as bond maps to Other, and the empty type maps to None.
    const std::pair<const char*, ConnectionKind> cases[] = {{"802-11-wireless", ConnectionKind::Wifi},
                                                            {"802-3-ethernet", ConnectionKind::Ethernet},
                                                            {"gsm", ConnectionKind::Mobile},
                                                            {"cdma", ConnectionKind::Mobile},
                                                            {"vpn", ConnectionKind::Vpn},
                                                            {"wireguard", ConnectionKind::Vpn},
                                                            {"bluetooth", ConnectionKind::Bluetooth},
                                                            {"bond", ConnectionKind::Other},
                                                            {"", ConnectionKind::None}};
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(NetworkManagerConnectivity::kindOf(QString::fromUtf8(type)), kind) << type;
}

} // namespace

#include "network_manager_connectivity_test.moc"
