/*
 * Tests UpdateChecker's feed parsing in isolation, then the feed the test backend serves, then the
 * checker against a local httplib server on a background thread. That server counts requests and
 * answers with the status and body the fixture holds. The test changes these between checks,
 * waiting each time until no request is under way. Count and status are atomic because the server
 * thread reads them. Time is driven by advancing a ManualScheduler, so the hourly recheck happens
 * only when the test moves it.
 */
#include "core/backend/update_checker.h"
#include "support/idle_connections.h"
#include "support/manual_scheduler.h"
#include "support/no_request_under_way.h"
#include "support/small_answer_cap.h"
#include "support/wait_until.h"
#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <QSignalSpy>

#include <atomic>
#include <thread>

namespace {

// Wraps the given items in an RSS channel that declares the sparkle namespace, so the cases differ
// only in their items.
QByteArray feed(const char* items) {
    return QByteArray(
               R"(<?xml version="1.0"?><rss version="2.0" xmlns:sparkle="http://www.andymatuschak.org/xml-namespaces/sparkle"><channel><title>Quorvel PDV</title>)") +
           items + "</channel></rss>";
}

TEST(UpdateCheckerTest, FindsTheNewestVersionOfAFeed) {
    struct Case {
        QByteArray xml;
        std::optional<QVersionNumber> newest;
    };
    // In the first case, 2.1 beats 2.0.5 even though the other item's sparkle:version number is
    // higher, so the short version string decides. An empty channel yields an empty version, while
    // a page that is no feed, or a malformed one, yields nullopt.
    const Case cases[] = {
        {feed(R"(<item><enclosure url="x" sparkle:version="210" sparkle:shortVersionString="2.1"/></item>
                 <item><enclosure url="y" sparkle:version="300" sparkle:shortVersionString="2.0.5"/></item>)"),
         QVersionNumber(2, 1)},
        {feed(R"(<item><sparkle:version>2.3</sparkle:version></item>)"), QVersionNumber(2, 3)},
        {feed(""), QVersionNumber()},
        {"<html>not a feed</html>", std::nullopt},
        {feed("<item><unclosed></item>"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(UpdateChecker::newestVersionIn(c.xml), c.newest) << c.xml.toStdString();
}

// The demo points the update check at the backend stand-in, which must answer the feed's path
// with a feed that holds nothing newer.
TEST(UpdateCheckerTest, TheBackendStandInPublishesAFeedWithNoRelease) {
    standin::BackendServer backend;
    httplib::Client client("127.0.0.1", backend.start());
    const httplib::Result answer = client.Get(UpdateChecker::kFeedPath);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 200);
    EXPECT_EQ(UpdateChecker::newestVersionIn(QByteArray::fromStdString(answer->body)), QVersionNumber());
}

class UpdateCheckerServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        server.Get("/quorvel/PDV/appcast.xml", [this](const httplib::Request&, httplib::Response& response) {
            ++requests;
            response.status = status;
            response.set_content(body, "application/xml");
        });
        // Binding before the thread starts means the port is known, and the socket is bound, by
        // the time SetUp returns.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override {
        testsupport::closeIdleConnections();
        server.stop();
        thread.join();
    }
    QString serverUrl() const { return QStringLiteral("http://127.0.0.1:%1/").arg(port); }

    testsupport::ManualScheduler scheduler;
    httplib::Server server;
    std::thread thread;
    int port = 0;
    std::atomic<int> requests{0};
    std::atomic<int> status{200};
    std::string body = feed(R"(<item><enclosure sparkle:shortVersionString="2.1"/></item>)").toStdString();
};

TEST_F(UpdateCheckerServerTest, AnnouncesANewerVersionOnceAndChecksEveryHour) {
    UpdateChecker checker(serverUrl(), QVersionNumber(2, 0));
    QSignalSpy announced(&checker, &UpdateChecker::updateAvailable);
    checker.start();
    ASSERT_TRUE(testsupport::waitUntil([&] { return announced.count() == 1; }));
    EXPECT_EQ(announced.at(0).at(0).toString(), QStringLiteral("2.1"));

    // At 3599 seconds no second request has gone out, and one more second reaches the hour and
    // triggers it. The same 2.1 must not be announced a second time.
    scheduler.advance(std::chrono::seconds(3599));
    EXPECT_EQ(requests, 1);
    scheduler.advance(std::chrono::seconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests == 2; }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    EXPECT_EQ(announced.count(), 1);
}

TEST_F(UpdateCheckerServerTest, StaysQuietForTheSameVersionAndForFailures) {
    body = feed(R"(<item><enclosure sparkle:shortVersionString="2.0"/></item>)").toStdString();
    UpdateChecker current(serverUrl(), QVersionNumber(2, 0));
    QSignalSpy announced(&current, &UpdateChecker::updateAvailable);
    current.checkNow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests == 1; }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());

    // A 500 whose body names a newer version must stay silent, which shows that a failed answer's
    // body is not read.
    status = 500;
    body = feed(R"(<item><enclosure sparkle:shortVersionString="9.0"/></item>)").toStdString();
    current.checkNow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests == 2; }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());

    // A feed above the answer cap is not read, even when it arrives compressed to a few bytes.
    const testsupport::SmallAnswerCap cap;
    status = 200;
    // Padding with spaces one byte past the cap keeps the body a valid feed, so only its size can
    // make it be refused.
    body.resize(static_cast<std::size_t>(cap.kBytes) + 1, ' ');
    current.checkNow();
    ASSERT_TRUE(testsupport::waitUntil([&] { return requests == 3; }));
    ASSERT_TRUE(testsupport::waitUntilNoRequestUnderWay());
    EXPECT_EQ(announced.count(), 0);
}

} // namespace
