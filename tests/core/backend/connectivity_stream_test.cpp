/*
 * Checks NetworkService's connectivity stream against a fake platform source, installed in SetUp
 * and removed in TearDown. A stream watches nothing until listen is called. After that it emits
 * online once per platform report, true only for Wifi and Ethernet. Cancelling the stream, or a
 * platform failure, ends the watch and emits finished. A failure also emits failed with the
 * platform's message.
 */
#include "core/backend/network_service.h"
#include "platform/connectivity/fake_connectivity.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

using platform::ConnectionKind;

class ConnectivityStreamTest : public ::testing::Test {
protected:
    void SetUp() override { NetworkService::setConnectivitySource(m_source); }
    void TearDown() override { NetworkService::setConnectivitySource(nullptr); }

    std::shared_ptr<testsupport::FakeConnectivity> m_source =
        std::make_shared<testsupport::FakeConnectivity>();
};

// Collects the first argument of each captured signal, in the order the signals were emitted.
QList<bool> values(const QSignalSpy& spy) {
    QList<bool> list;
    for (const QList<QVariant>& arguments : spy)
        list << arguments.at(0).toBool();
    return list;
}

TEST_F(ConnectivityStreamTest, OnlyWifiAndEthernetAreOnlineAndEveryReportGivesAValue) {
    auto stream = NetworkService::connectivityStream();
    QSignalSpy spy(stream.get(), &ConnectivityStream::online);
    EXPECT_FALSE(m_source->watching()) << "nothing is watched before the consumer listens";
    stream->listen();
    QCoreApplication::processEvents();
    EXPECT_TRUE(spy.isEmpty()) << "no value before the platform's first report";

    // Ethernet is reported twice to show that a repeated kind still yields a value. The eight
    // reports must give eight values, true only at Wifi and at both Ethernet reports.
    for (const ConnectionKind kind :
         {ConnectionKind::Wifi, ConnectionKind::Mobile, ConnectionKind::Vpn, ConnectionKind::Ethernet,
          ConnectionKind::Ethernet, ConnectionKind::Bluetooth, ConnectionKind::Other, ConnectionKind::None})
        m_source->report(kind);
    ASSERT_TRUE(testsupport::waitUntil([&] { return spy.size() == 8; }));
    EXPECT_EQ(values(spy), (QList<bool>{true, false, false, true, true, false, false, false}));
}

TEST_F(ConnectivityStreamTest, EachStreamHasItsOwnSubscriptionAndCancellingEndsIt) {
    auto first = NetworkService::connectivityStream();
    first->listen();
    QSignalSpy finished(first.get(), &ConnectivityStream::finished);
    first->cancel();
    EXPECT_FALSE(m_source->watching());
    EXPECT_EQ(finished.size(), 1);

    auto second = NetworkService::connectivityStream();
    second->listen();
    // watches counts every watch ever begun, so 2 shows that the second stream subscribed on its
    // own after the first one's watch ended.
    EXPECT_EQ(m_source->watches, 2);
    EXPECT_TRUE(m_source->watching());
}

TEST_F(ConnectivityStreamTest, PlatformFailureStopsTheWatchThenReachesTheConsumer) {
    auto stream = NetworkService::connectivityStream();
    QSignalSpy failed(stream.get(), &ConnectivityStream::failed);
    QSignalSpy finished(stream.get(), &ConnectivityStream::finished);
    stream->listen();
    m_source->fail("netlink gone");
    ASSERT_TRUE(testsupport::waitUntil([&] { return finished.size() == 1; }));
    ASSERT_EQ(failed.size(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("netlink gone"));
    EXPECT_FALSE(m_source->watching());
    EXPECT_FALSE(stream->isListening());
}

} // namespace
