#include "core/backend/update_checker.h"

#include "core/runtime/app_settings.h"
#include "core/runtime/scheduler.h"

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcUpdates, "quorvel.updates")

UpdateChecker::UpdateChecker(QString serverUrl, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent), m_serverUrl(std::move(serverUrl)), m_currentVersion(std::move(currentVersion)),
      m_network(new QNetworkAccessManager(this)) {
    m_network->setCookieJar(nullptr);
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

void UpdateChecker::start() {
    checkNow();
    runtime::Scheduler::instance().every(std::chrono::seconds(kIntervalSeconds), this,
                                         [this] { checkNow(); });
}

void UpdateChecker::checkNow() {
    QString base = m_serverUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    QNetworkRequest request(QUrl(base + QLatin1String(kFeedPath)));
    request.setTransferTimeout(static_cast<int>(AppSettings::transferTimeout().count()));
    QNetworkReply* reply = m_network->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (reply->error() != QNetworkReply::NoError || status != 200) {
            qCInfo(lcUpdates) << "update feed not available:" << reply->errorString();
            return;
        }
        handleFeed(reply->readAll());
    });
}

void UpdateChecker::handleFeed(const QByteArray& body) {
    const std::optional<QVersionNumber> newest = newestVersionIn(body);
    if (!newest) {
        qCInfo(lcUpdates) << "update feed is not an appcast";
        return;
    }
    if (*newest > m_currentVersion && *newest != m_lastAnnounced) {
        m_lastAnnounced = *newest;
        emit updateAvailable(newest->toString());
    }
}

std::optional<QVersionNumber> UpdateChecker::newestVersionIn(const QByteArray& appcast) {
    // Feeds name a release by its display version ("shortVersionString") and often also by a
    // build number ("version"); the display version decides whenever the feed has one.
    QXmlStreamReader xml(appcast);
    QVersionNumber newestDisplay;
    QVersionNumber newestBuild;
    bool sawChannel = false;
    const auto keepNewest = [](QVersionNumber& newest, QStringView text) {
        const QVersionNumber version = QVersionNumber::fromString(text.trimmed());
        if (!version.isNull() && version > newest)
            newest = version;
    };
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QStringView name = xml.name();
        if (name == QLatin1String("channel")) {
            sawChannel = true;
        } else if (name == QLatin1String("enclosure")) {
            for (const QXmlStreamAttribute& attribute : xml.attributes()) {
                if (attribute.name() == QLatin1String("shortVersionString"))
                    keepNewest(newestDisplay, attribute.value());
                else if (attribute.name() == QLatin1String("version"))
                    keepNewest(newestBuild, attribute.value());
            }
        } else if (name == QLatin1String("shortVersionString")) {
            keepNewest(newestDisplay, xml.readElementText());
        } else if (name == QLatin1String("version")) {
            keepNewest(newestBuild, xml.readElementText());
        }
    }
    if (xml.hasError() || !sawChannel)
        return std::nullopt;
    return newestDisplay.isNull() ? newestBuild : newestDisplay;
}
