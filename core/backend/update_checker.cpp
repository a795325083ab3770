/*
 * Fetches the appcast from the configured server, reduces it to the newest version it lists and
 * emits updateAvailable when that version is above the running one and differs from the last one
 * announced. start() checks once and then registers a repeating check on the scheduler with this
 * object as its context. Each check is independent, and its answer is dropped if the checker is
 * gone when it arrives. Failures and feeds that are not appcasts only write a line to the
 * lcUpdates category.
 */
#include "core/backend/update_checker.h"

#include "core/backend/http_exchange.h"
#include "core/runtime/scheduler.h"

#include <QLoggingCategory>
#include <QXmlStreamReader>

Q_LOGGING_CATEGORY(lcUpdates, "quorvel.updates")

UpdateChecker::UpdateChecker(QString serverUrl, QVersionNumber currentVersion, QObject* parent)
    : QObject(parent), m_serverUrl(std::move(serverUrl)), m_currentVersion(std::move(currentVersion)) {}

void UpdateChecker::start() {
    checkNow();
    runtime::Scheduler::instance().every(std::chrono::seconds(kIntervalSeconds), this,
                                         [this] { checkNow(); });
}

void UpdateChecker::checkNow() {
    QString base = m_serverUrl;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    api::HttpRequest request;
    request.method = "GET";
    request.url = QUrl(base + QLatin1String(kFeedPath));
    request.followRedirects = true;
    api::HttpExchange::send(
        request, [self = QPointer<UpdateChecker>(this)](const api::HttpResponse& response) {
            // The request can outlive the checker; the guarded pointer is then null and the answer
            // is dropped.
            if (!self)
                return;
            if (response.failure || response.status != 200) {
                qCInfo(lcUpdates) << "update feed not available:"
                                  << (response.failure ? response.failure->message
                                                       : QString::number(response.status));
                return;
            }
            self->handleFeed(response.body);
        });
}

void UpdateChecker::handleFeed(const QByteArray& body) {
    const std::optional<QVersionNumber> newest = newestVersionIn(body);
    if (!newest) {
        qCInfo(lcUpdates) << "update feed is not an appcast";
        return;
    }
    // m_lastAnnounced starts null, so the first newer version is announced. Example: running 1.2,
    // the feed lists 1.3 and it is emitted; an hour later 1.3 again and nothing is emitted; later
    // 1.4 and it is emitted.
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
    // Text that does not read as a version gives a null version and is skipped; only a strictly
    // greater version replaces the kept one.
    const auto keepNewest = [](QVersionNumber& newest, QStringView text) {
        const QVersionNumber version = QVersionNumber::fromString(text.trimmed());
        if (!version.isNull() && version > newest)
            newest = version;
    };
    // Only start elements matter. Names are compared by their local part, so prefixed elements and
    // attributes match too.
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
            // readElementText also moves the reader past the element's end.
            keepNewest(newestDisplay, xml.readElementText());
        } else if (name == QLatin1String("version")) {
            keepNewest(newestBuild, xml.readElementText());
        }
    }
    // A parse error anywhere, or a document with no channel element, is not a feed; a channel with
    // no readable version gives an empty version, not nullopt.
    if (xml.hasError() || !sawChannel)
        return std::nullopt;
    // The display version wins even when a build number is higher: display 2.1 with build 450
    // gives 2.1.
    return newestDisplay.isNull() ? newestBuild : newestDisplay;
}
