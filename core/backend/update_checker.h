#pragma once

#include <QObject>
#include <QString>
#include <QVersionNumber>

#include <optional>

// Looks for a newer version of the application in the appcast feed of the update server,
// at start and then every hour, in the background. It only tells: it never downloads,
// installs or runs anything.
class UpdateChecker final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(UpdateChecker)

public:
    static constexpr const char* kFeedPath = "/quorvel/PDV/appcast.xml";
    static constexpr int kIntervalSeconds = 3600;

    // `serverUrl` is scheme and host ("https://updates.example"); the feed path is appended.
    UpdateChecker(QString serverUrl, QVersionNumber currentVersion, QObject* parent = nullptr);

    // Checks now and schedules the hourly checks.
    void start();
    // One check in the background; the outcome arrives as a signal (or only a console line on failure).
    void checkNow();

    // The newest version an appcast lists, when it lists any; nullopt for XML that is not a feed.
    static std::optional<QVersionNumber> newestVersionIn(const QByteArray& appcast);

signals:
    // A version newer than the running one is published; emitted once per new version.
    void updateAvailable(const QString& version);

private:
    void handleFeed(const QByteArray& body);

    QString m_serverUrl;
    QVersionNumber m_currentVersion;
    QVersionNumber m_lastAnnounced;
};
