#include "support/no_request_under_way.h"

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QNetworkReply>

namespace testsupport {

bool waitUntilNoRequestUnderWay(std::chrono::milliseconds deadline) {
    return waitUntil(
        [] {
            // Answers are handled from posted events; a handler may start the next request.
            QCoreApplication::sendPostedEvents();
            // Every request goes out through the application's network managers, which the
            // application object owns; a reply lives until its answer has been handled.
            return QCoreApplication::instance()->findChildren<QNetworkReply*>().isEmpty();
        },
        deadline);
}

} // namespace testsupport
