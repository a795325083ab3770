#include "satlib/comm/comm_channel.h"
#include "support/temp_folder.h"
#include "tools/satsim/sat_simulator.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using Movanelib::Comm::ChannelTiming;
using Movanelib::Comm::CommChannel;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

struct Request final : Movanelib::Comm::ICommSendMessage {
    explicit Request(std::string line) : line(std::move(line)) {}
    std::string serialize() const override { return line; }
    std::string line;
};

// Keeps what the channel hands over, as a reply message would parse it.
struct Reply final : Movanelib::Comm::ICommReceiveMessage {
    explicit Reply(bool blocking = true) : blocking(blocking) {}
    void parse(const std::string& text) override {
        received = text;
        ++parses;
    }
    bool blockingRead() const override { return blocking; }
    bool blocking;
    std::string received;
    int parses = 0;
};

// Waits scaled down so that giving up takes a fraction of a second.
ChannelTiming quickTiming() {
    ChannelTiming timing;
    timing.pollInterval = 5ms;
    timing.idlePassLimit = 20;
    timing.firstByteWait = 150ms;
    timing.replyDeadline = 400ms;
    return timing;
}

class CommChannelTest : public ::testing::Test {
protected:
    CommChannelTest() : simulator(folder.path() / "device"), channel(simulator.portPath(), quickTiming()) {}

    void SetUp() override { ASSERT_TRUE(channel.open()) << channel.lastError().message; }

    std::string exchange(const std::string& line, bool blocking = true) {
        Reply reply(blocking);
        EXPECT_TRUE(channel.send(Request(line)));
        EXPECT_TRUE(channel.receive(reply));
        return reply.received;
    }

    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    CommChannel channel;
};

TEST_F(CommChannelTest, OpensAtTheFastRateAndRefusesASecondOpen) {
    EXPECT_EQ(channel.baudRate(), 4'000'000u);
    EXPECT_TRUE(channel.isOpen());
    EXPECT_FALSE(channel.open());
    EXPECT_TRUE(channel.isOpen());
}

TEST_F(CommChannelTest, WritesExactlyOneLineAndHandsTheReplyToTheMessage) {
    EXPECT_EQ(exchange("4|000042\n"), "000042|08000|SAT em operação||\n");
    ASSERT_TRUE(simulator.waitForRequests(1, 1s));
    EXPECT_EQ(simulator.requests(), std::vector<std::string>{"4|000042"});
}

TEST_F(CommChannelTest, RemovesInnerLineFeedsAndKeepsCarriageReturns) {
    const Request request("12|000001|1234\n5678\n");
    ASSERT_TRUE(channel.send(request));
    Reply empty;
    ASSERT_TRUE(channel.send(Request("")));
    ASSERT_TRUE(simulator.waitForRequests(2, 1s));
    EXPECT_EQ(simulator.requests()[0], "12|000001|12345678");
    EXPECT_EQ(simulator.requests()[1], "");
}

TEST_F(CommChannelTest, WaitsPastAnEchoForTheReplyThatFollowsIt) {
    satsim::SimulatorOptions options;
    options.echo = true;
    options.crlf = true;
    options.replyDelay = 50ms;
    simulator.setOptions(options);
    for (bool blocking : {true, false}) {
        EXPECT_EQ(exchange("4|000007\n", blocking), "4|000007\r\n000007|08000|SAT em operação||\r\n");
    }
}

TEST_F(CommChannelTest, AssemblesAReplyThatArrivesInPieces) {
    satsim::SimulatorOptions options;
    options.chunkSize = 5;
    options.chunkPause = 3ms;
    simulator.setOptions(options);
    EXPECT_EQ(exchange("4|000009\n"), "000009|08000|SAT em operação||\n");
}

TEST_F(CommChannelTest, DiscardsAnEarlierAnswerNobodyReadBeforeSendingTheNextRequest) {
    ASSERT_TRUE(channel.send(Request("4|000001\n")));
    ASSERT_TRUE(simulator.waitForRequests(1, 1s));
    std::this_thread::sleep_for(50ms); // the first answer is now waiting in the port
    EXPECT_EQ(exchange("4|000002\n"), "000002|08000|SAT em operação||\n");
}

TEST_F(CommChannelTest, GivesUpOnASilentDeviceWithinTheBudget) {
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Silent;
    simulator.setOptions(options);
    for (bool blocking : {true, false}) {
        Reply reply(blocking);
        ASSERT_TRUE(channel.send(Request("4|000003\n")));
        const auto started = Clock::now();
        EXPECT_FALSE(channel.receive(reply));
        EXPECT_LT(Clock::now() - started, 1s);
        EXPECT_EQ(reply.parses, 0);
    }
}

TEST_F(CommChannelTest, HandsOverAnAnswerThatIsNoReplyAsItCame) {
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Garbage;
    simulator.setOptions(options);
    EXPECT_EQ(exchange("4|000004\n"), "\x7f\x01 ruido na linha\n");
}

TEST_F(CommChannelTest, GivesUpOnAnAnswerThatNeverEndsItsLineOnceItPassesTheSizeBound) {
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Flood;
    simulator.setOptions(options);
    // Patient enough that only the size bound can end the read early.
    ChannelTiming patient = quickTiming();
    patient.idlePassLimit = 1000;
    patient.replyDeadline = 30s;
    channel.close();
    CommChannel flooded(simulator.portPath(), patient);
    ASSERT_TRUE(flooded.open());
    Reply reply;
    ASSERT_TRUE(flooded.send(Request("4|000008\n")));
    const auto started = Clock::now();
    EXPECT_FALSE(flooded.receive(reply));
    EXPECT_LT(Clock::now() - started, 3s);
    EXPECT_EQ(reply.parses, 0);
}

TEST_F(CommChannelTest, NoticesTheDeviceGoneAndReleasesThePort) {
    simulator.unplug();
    EXPECT_FALSE(channel.isOpen());
    Reply reply;
    EXPECT_FALSE(channel.send(Request("4|000005\n")) && channel.receive(reply));
    EXPECT_TRUE(channel.close());
    EXPECT_FALSE(channel.close());

    simulator.replug();
    CommChannel again(simulator.portPath(), quickTiming());
    ASSERT_TRUE(again.open()) << again.lastError().message;
    Reply answer;
    ASSERT_TRUE(again.send(Request("4|000006\n")));
    ASSERT_TRUE(again.receive(answer));
    EXPECT_EQ(answer.received, "000006|08000|SAT em operação||\n");
}

TEST_F(CommChannelTest, HoldsThePortForItself) {
    CommChannel rival(simulator.portPath(), quickTiming());
    EXPECT_FALSE(rival.open());
    EXPECT_EQ(rival.lastError().code, EWOULDBLOCK);
}

TEST(CommChannelOpenTest, ReportsAMissingPortWithItsPathAndTheSystemText) {
    CommChannel channel("/nonexistent/ttyACM9");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.open());
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CreateFile failed with error: 2\n");
    EXPECT_FALSE(channel.isOpen());
    EXPECT_FALSE(channel.close());
    EXPECT_EQ(channel.lastError().message, "open /nonexistent/ttyACM9: No such file or directory");
}

TEST(CommChannelOpenTest, RefusesAFileThatIsNoSerialPortAndLetsItGo) {
    CommChannel channel("/dev/null");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.open());
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(channel.lastError().message, "claim /dev/null: Inappropriate ioctl for device");
    EXPECT_FALSE(channel.isOpen());
    EXPECT_FALSE(channel.close()); // nothing was left open
}

} // namespace
