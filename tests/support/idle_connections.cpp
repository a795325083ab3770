#include "support/idle_connections.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>

namespace testsupport {

void closeIdleConnections() {
    QObject* application = QCoreApplication::instance();
    // The managers and their replies belong to the application object.
    if (!application->findChildren<QNetworkReply*>().isEmpty())
        return;
    for (QNetworkAccessManager* manager : application->findChildren<QNetworkAccessManager*>())
        manager->clearConnectionCache();
}

} // namespace testsupport
