#include "support/no_request_under_way.h"

#include "support/event_loop_idle.h"
#include "support/wait_until.h"

#include <QCoreApplication>
#include <QFutureWatcherBase>
#include <QNetworkReply>

#include <algorithm>

namespace testsupport {
namespace {

// The request's path and query as the stand-in's log shows them.
std::string targetOf(const QNetworkReply& reply) {
    return reply.url()
        .toString(QUrl::RemoveScheme | QUrl::RemoveAuthority | QUrl::FullyEncoded)
        .toStdString();
}

bool onlyHeldBackUnderWay(const std::vector<std::string>& heldBack) {
    // Every request goes out through the application's network managers, which the application
    // object owns; a reply lives until its answer has been handled, or handed to a worker thread to
    // be read, whose watcher the application object owns until the answer read is handed on.
    const QList<QNetworkReply*> underWay = QCoreApplication::instance()->findChildren<QNetworkReply*>();
    const bool readingAside = !QCoreApplication::instance()->findChildren<QFutureWatcherBase*>().isEmpty();
    return !readingAside && std::all_of(underWay.begin(), underWay.end(), [&](const QNetworkReply* reply) {
        return std::find(heldBack.begin(), heldBack.end(), targetOf(*reply)) != heldBack.end();
    });
}

} // namespace

bool waitUntilNoRequestUnderWay(const std::vector<std::string>& heldBack,
                                std::chrono::milliseconds deadline) {
    using std::chrono::milliseconds;
    const auto end = std::chrono::steady_clock::now() + deadline;
    const auto left = [end] {
        return std::max(std::chrono::duration_cast<milliseconds>(end - std::chrono::steady_clock::now()),
                        milliseconds::zero());
    };
    const auto settled = [&] { return onlyHeldBackUnderWay(heldBack); };
    for (;;) {
        if (!waitUntil(settled, left()) || !waitUntilEventLoopIdle(left()))
            return false;
        // What the loop handled on its way to idle may have started another request.
        if (settled())
            return true;
        if (left() == milliseconds::zero())
            return false;
    }
}

} // namespace testsupport
