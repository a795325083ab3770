#pragma once

#include "platform/connectivity.h"

#include <QObject>

#include <memory>

// A stream of online flags: true while the computer is on Wi-Fi or Ethernet, false for any
// other connection (mobile, VPN, Bluetooth, other) or none. Nothing is emitted before the
// platform's first report, and every report gives a value (repeats are not filtered). Values
// arrive on the UI thread. Destroying or cancelling the stream stops its platform watch.
class ConnectivityStream final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConnectivityStream)

public:
    explicit ConnectivityStream(std::shared_ptr<platform::Connectivity> source, QObject* parent = nullptr);
    ~ConnectivityStream() override;

    // Starts the platform watch; a second call does nothing.
    void listen();
    // Stops the watch and ends the stream (finished is emitted).
    void cancel();
    bool isListening() const { return m_watch != nullptr; }

    static bool isOnline(platform::ConnectionKind kind);

signals:
    void online(bool value);
    // The platform source broke; the watch is already stopped, finished follows.
    void failed(const QString& reason);
    void finished();

private:
    std::shared_ptr<platform::Connectivity> m_source;
    std::unique_ptr<platform::ConnectivityWatch> m_watch;
    bool m_ended = false;
};

// Where the application's connectivity streams come from.
class NetworkService final {
public:
    // A new stream with its own subscription, not yet listening.
    static std::unique_ptr<ConnectivityStream> connectivityStream(QObject* parent = nullptr);
    // Replaces the platform source (tests use a fake); null restores the system's.
    static void setConnectivitySource(std::shared_ptr<platform::Connectivity> source);

    NetworkService() = delete;
};
