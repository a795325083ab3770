/*
 * Drives CommChannel through the SAT simulator's port. A fixture opens it with scaled-down timing,
 * sends request lines and reads replies through Reply, which takes the line of its own session and
 * skips its echo. Simulator options inject echoes, split writes, stray lines, silence, floods and
 * stalls, each tried with blocking and polling reads. Other tests cover unplugging, an interrupt
 * from another thread, the exclusive claim on the port and failed opens.
 */
#include "satlib/comm/comm_channel.h"
#include "support/poll_until.h"
#include "support/temp_folder.h"
#include "tools/satsim/sat_simulator.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

namespace {

using Movanelib::Comm::ChannelTiming;
using Movanelib::Comm::CommChannel;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// serialize returns the stored line untouched, so what the simulator records shows only what the
// channel itself changed.
struct Request final : Movanelib::Comm::ICommSendMessage {
    explicit Request(std::string line) : line(std::move(line)) {}
    std::string serialize() const override { return line; }
    std::string line;
};

// Keeps what the channel hands over, as a reply message would parse it; answers the lines
// that begin with its session field and takes `echo` for the echo of its request.
struct Reply final : Movanelib::Comm::ICommReceiveMessage {
    // The defaults suit a blocking read of session 000000 with no echo; isEcho never matches while
    // echo is empty.
    explicit Reply(bool blocking = true, std::string session = "000000", std::string echo = {})
        : blocking(blocking), session(std::move(session)), echo(std::move(echo)) {}
    void parse(const std::string& text) override {
        received = text;
        ++parses;
    }
    bool blockingRead() const override { return blocking; }
    bool isEcho(std::string_view line) const override { return !echo.empty() && line == echo; }
    bool answers(std::string_view line) const override { return line.starts_with(session + "|"); }
    bool blocking;
    std::string session;
    std::string echo;
    std::string received;
    int parses = 0;
};

// Whether thread `thread` of this process sleeps in poll(2): a read of the channel is then
// waiting on the port.
bool sleepsInPoll(pid_t thread) {
    // The first field of this file is the number of the system call the thread is blocked in.
    std::ifstream syscall("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1; // the file reads "running" while the thread runs
    // On "running" the extraction into a long fails, so a running thread never counts as polling.
    return syscall >> number && (number == SYS_poll || number == SYS_ppoll);
}

// The session field of a request line ("4|000042" gives "000042").
std::string sessionOf(const std::string& line) {
    // For "4|000042\n" the field runs from index 2 up to the line feed at 8, six characters; with
    // no bar, npos plus one wraps to zero.
    const std::size_t first = line.find('|') + 1;
    return line.substr(first, line.find_first_of("|\n", first) - first);
}

// Waits scaled down so that giving up takes a fraction of a second.
ChannelTiming quickTiming() {
    // The one-second bounds the tests check rest on these values: 5 ms passes, 150 ms for a first
    // byte, 400 ms for a reply.
    ChannelTiming timing;
    timing.pollInterval = 5ms;
    timing.idlePassLimit = 20;
    timing.firstByteWait = 150ms;
    timing.replyDeadline = 400ms;
    timing.sendAllowance = 200ms;
    return timing;
}

class CommChannelTest : public ::testing::Test {
protected:
    // Members are built in declaration order: the folder, then the simulator inside it, then a
    // channel on the simulator's port. Each test starts with that channel open.
    CommChannelTest() : simulator(folder.path() / "device"), channel(simulator.portPath(), quickTiming()) {}

    void SetUp() override { ASSERT_TRUE(channel.open()) << channel.lastError().message; }

    std::string exchange(const std::string& line, bool blocking = true) {
        // The reply accepts lines of the request's session and treats the request, up to its line
        // feed, as the echo.
        Reply reply(blocking, sessionOf(line), line.substr(0, line.find('\n')));
        EXPECT_TRUE(channel.send(Request(line)));
        EXPECT_TRUE(channel.receive(reply));
        return reply.received;
    }

    testsupport::TempFolder folder;
    satsim::SatSimulator simulator;
    CommChannel channel;
};

TEST_F(CommChannelTest, OpensAtTheFastRateAndRefusesASecondOpen) {
    // The port runs at 4,000,000 baud; a second open fails and leaves the first one open.
    EXPECT_EQ(channel.baudRate(), 4'000'000u);
    EXPECT_TRUE(channel.isOpen());
    EXPECT_FALSE(channel.open());
    EXPECT_TRUE(channel.isOpen());
}

TEST_F(CommChannelTest, WritesExactlyOneLineAndHandsTheReplyToTheMessage) {
    EXPECT_EQ(exchange("4|000042\n"), "000042|08000|SAT em operação||\n");
    ASSERT_TRUE(simulator.waitForRequests(1, 20s));
    EXPECT_EQ(simulator.requests(), std::vector<std::string>{"4|000042"});
}

TEST_F(CommChannelTest, RemovesInnerLineFeedsAndKeepsCarriageReturns) {
    // The inner line feed goes and the carriage return stays; the final line feed ends the line,
    // and an empty request still arrives as an empty line.
    ASSERT_TRUE(channel.send(Request("12|000001|12\r34\n56\n")));
    ASSERT_TRUE(channel.send(Request("")));
    ASSERT_TRUE(simulator.waitForRequests(2, 20s));
    EXPECT_EQ(simulator.requests()[0], "12|000001|12\r3456");
    EXPECT_EQ(simulator.requests()[1], "");
}

TEST_F(CommChannelTest, WaitsPastAnEchoForTheReplyThatFollowsIt) {
    satsim::SimulatorOptions options;
    options.echo = true;
    options.crlf = true;
    // Each reply comes 50 ms after the echo of its request and ends in CRLF, which the channel
    // keeps in the text it hands over.
    options.replyDelay = 50ms;
    simulator.setOptions(options);
    for (bool blocking : {true, false}) {
        EXPECT_EQ(exchange("4|000007\n", blocking), "000007|08000|SAT em operação||\r\n");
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
    // The unread 000001 answer sits ahead of the next exchange, which still gets the 000002 line.
    ASSERT_TRUE(simulator.waitForReplies(1, 20s)); // the first answer is now waiting in the port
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

TEST_F(CommChannelTest, TakesTheLineThatAnswersItsSessionAndDropsTheRest) {
    const std::string reply = "000010|08000|SAT em operação||";
    const std::string lateReply = "000009|08000|SAT em operação||";
    const std::string noise = "\x7f\x01 ruido na linha";
    struct Case {
        const char* name;
        satsim::SimulatorOptions options;
    };
    std::vector<Case> cases(7);
    cases[0] = {"a stray line behind the reply, in one write", {}};
    cases[0].options.strayAfter = lateReply;
    cases[1] = {"a stray line ahead of the reply, in one write", {}};
    cases[1].options.strayBefore = lateReply;
    cases[2] = {"noise ahead of the reply, in its own write", {}};
    cases[2].options.strayBefore = noise;
    // The noise and its line feed fill the first write on their own.
    cases[2].options.chunkSize = noise.size() + 1;
    cases[3] = {"echo, stray line, reply and stray line, CRLF", {}};
    cases[3].options.echo = true;
    cases[3].options.crlf = true;
    cases[3].options.strayBefore = lateReply;
    cases[3].options.strayAfter = noise;
    cases[4] = {"the reply split over two writes", {}};
    // Half the length plus one puts the reply and its line feed into exactly two writes.
    cases[4].options.chunkSize = reply.size() / 2 + 1;
    cases[5] = {"a stray line and the reply cut in the middle of each", {}};
    cases[5].options.strayBefore = lateReply;
    // Half the stray line's length cuts it mid-line, so the writes split both lines.
    cases[5].options.chunkSize = lateReply.size() / 2;
    cases[6] = {"a blank line ahead of the reply", {}};
    cases[6].options.strayBefore = " ";
    for (const Case& c : cases) {
        simulator.setOptions(c.options);
        const std::string eol = c.options.crlf ? "\r\n" : "\n";
        for (bool blocking : {true, false}) {
            EXPECT_EQ(exchange("4|000010\n", blocking), reply + eol)
                << c.name << (blocking ? "" : ", polling");
        }
    }
}

TEST_F(CommChannelTest, LinesThatAnswerAnotherRequestAreNoAnswer) {
    // Garbage lines and lines of another session both leave nothing for session 000004, so the
    // read fails in under a second.
    for (satsim::AnswerMode mode : {satsim::AnswerMode::Garbage, satsim::AnswerMode::OtherSession}) {
        satsim::SimulatorOptions options;
        options.mode = mode;
        simulator.setOptions(options);
        for (bool blocking : {true, false}) {
            Reply reply(blocking, "000004");
            ASSERT_TRUE(channel.send(Request("4|000004\n")));
            const auto started = Clock::now();
            EXPECT_FALSE(channel.receive(reply));
            EXPECT_LT(Clock::now() - started, 1s);
            EXPECT_EQ(reply.parses, 0);
        }
    }
}

TEST_F(CommChannelTest, GivesUpOnAnAnswerThatNeverEndsItsLineOnceItPassesTheSizeBound) {
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Flood;
    simulator.setOptions(options);
    // Patient enough that only the size bound can end the read before its deadline: the flood
    // ends, so without the bound the read would wait out the deadline. The bound is lowered so
    // that reaching it moves kilobytes, whatever the machine's speed.
    ChannelTiming patient = quickTiming();
    patient.idlePassLimit = std::numeric_limits<int>::max();
    patient.replyDeadline = 30s;
    patient.heldTextLimit = 64 * 1024;
    EXPECT_EQ(ChannelTiming{}.heldTextLimit, 0x1FFFFFu); // the device link's own bound
    // The port admits one holder, so the fixture's channel closes before the flooded one opens.
    channel.close();
    CommChannel flooded(simulator.portPath(), patient);
    ASSERT_TRUE(flooded.open());
    Reply reply;
    ASSERT_TRUE(flooded.send(Request("4|000008\n")));
    const auto started = Clock::now();
    EXPECT_FALSE(flooded.receive(reply));
    // Ending before the deadline shows that the size bound, not the clock, stopped the read.
    EXPECT_LT(Clock::now() - started, patient.replyDeadline);
    EXPECT_EQ(reply.parses, 0);
}

TEST_F(CommChannelTest, NoticesTheDeviceGoneAndReleasesThePort) {
    // Once unplugged, the channel reads as not open and no exchange succeeds; close returns true
    // once, for the port it held, and false after.
    simulator.unplug();
    EXPECT_FALSE(channel.isOpen());
    Reply reply;
    EXPECT_FALSE(channel.send(Request("4|000005\n")) && channel.receive(reply));
    EXPECT_TRUE(channel.close());
    EXPECT_FALSE(channel.close());

    simulator.replug();
    CommChannel again(simulator.portPath(), quickTiming());
    ASSERT_TRUE(again.open()) << again.lastError().message;
    Reply answer(true, "000006");
    ASSERT_TRUE(again.send(Request("4|000006\n")));
    ASSERT_TRUE(again.receive(answer));
    EXPECT_EQ(answer.received, "000006|08000|SAT em operação||\n");
}

TEST_F(CommChannelTest, DeviceThatStopsReadingFailsTheSendInTimeAndCountsAsLost) {
    satsim::SimulatorOptions options;
    options.stalled = true;
    simulator.setOptions(options);
    // 300 KB take 0.75 s at the port's rate: the bound is twice that plus the allowance.
    const Request large("5|000001|c|" + std::string(300'000, 'x') + "\n");
    // At 4,000,000 baud and ten bits a byte the port moves 400,000 bytes a second, so 300,000
    // bytes take 0.75 s. Twice that plus the 200 ms allowance is 1.7 s, under the 2.5 s checked.
    const auto started = Clock::now();
    EXPECT_FALSE(channel.send(large));
    EXPECT_LT(Clock::now() - started, 2500ms);
    EXPECT_FALSE(channel.isOpen());
    EXPECT_TRUE(channel.close());
}

TEST_F(CommChannelTest, InterruptEndsAWaitOnAnotherThreadAndEveryLaterOne) {
    satsim::SimulatorOptions options;
    options.mode = satsim::AnswerMode::Silent;
    simulator.setOptions(options);
    ChannelTiming patient = quickTiming();
    // With 30-second waits, only the interrupt can end the receive in under a second.
    patient.firstByteWait = 30s;
    patient.replyDeadline = 30s;
    channel.close();
    CommChannel waiting(simulator.portPath(), patient);
    ASSERT_TRUE(waiting.open());
    ASSERT_TRUE(waiting.send(Request("6|000001|c\n")));
    // The thread id is taken here because this thread makes the receive below, so the helper
    // watches the thread that waits.
    const pid_t receiver = ::gettid();
    bool sawTheWait = false;
    Clock::time_point interrupted;
    std::thread unloading([&] {
        // Interrupting only once the receiver sleeps in poll proves the interrupt wakes a wait
        // already under way.
        sawTheWait = testsupport::pollUntil([&] { return sleepsInPoll(receiver); });
        interrupted = Clock::now();
        waiting.interrupt();
    });
    Reply reply;
    EXPECT_FALSE(waiting.receive(reply));
    const auto returned = Clock::now();
    unloading.join();
    EXPECT_TRUE(sawTheWait) << "the receive never waited on the port";
    EXPECT_LT(returned - interrupted, 1s);
    // After the interrupt, later sends fail and the channel reads as closed, yet close still
    // returns true for the port it holds.
    EXPECT_FALSE(waiting.send(Request("6|000002|c\n")));
    EXPECT_FALSE(waiting.isOpen());
    EXPECT_TRUE(waiting.close());
}

TEST_F(CommChannelTest, HoldsThePortForItself) {
    CommChannel rival(simulator.portPath(), quickTiming());
    EXPECT_FALSE(rival.open());
    // The fixture's channel holds the port, so the rival's claim fails with EWOULDBLOCK.
    EXPECT_EQ(rival.lastError().code, EWOULDBLOCK);
}

TEST(CommChannelOpenTest, ReportsAMissingPortWithItsPathAndTheSystemText) {
    CommChannel channel("/nonexistent/ttyACM9");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.open());
    // A missing port prints this line to stderr, and lastError keeps the path with the system
    // text.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "CreateFile failed with error: 2\n");
    EXPECT_FALSE(channel.isOpen());
    EXPECT_FALSE(channel.close());
    EXPECT_EQ(channel.lastError().message, "open /nonexistent/ttyACM9: No such file or directory");
}

TEST(CommChannelOpenTest, RefusesAFileThatIsNoSerialPortAndLetsItGo) {
    CommChannel channel("/dev/null");
    testing::internal::CaptureStderr();
    EXPECT_FALSE(channel.open());
    // The system opened it: the open failure line would name a failure that did not happen.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The claiming ioctl fails on a file that is not a terminal, and the system text names that
    // failure.
    EXPECT_EQ(channel.lastError().message, "claim /dev/null: Inappropriate ioctl for device");
    EXPECT_FALSE(channel.isOpen());
    EXPECT_FALSE(channel.close()); // nothing was left open
}

} // namespace

// The exclusive claim binds other programs only while the port is held: once closed, a plain
// user's program opens it again although the device side keeps the terminal alive.
TEST(CommChannelReleaseTest, APlainUserOpensThePortAgainAfterClosingIt) {
    // Runs outside the fixture, whose open channel would hold the port the child must claim.
    testsupport::TempFolder folder;
    satsim::SatSimulator simulator(folder.path() / "device");
    // The terminal itself: the plain user may not enter the private folder of the published link.
    const std::string port = std::filesystem::canonical(simulator.portPath());
    const passwd* plain = ::getpwnam("nobody");
    // As root the test needs a "nobody" with a nonzero uid to drop to; as any other user it
    // already runs unprivileged.
    if (::geteuid() == 0 && (!plain || plain->pw_uid == 0))
        GTEST_SKIP() << "no unprivileged user to run as: the system has no \"nobody\"";
    // The terminal belongs to root; the plain user may use it, as one in the dialout group may
    // use a real port.
    std::filesystem::permissions(port, std::filesystem::perms(0666));
    // The child reports by exit status: 10 when it could not switch user, 1 when the first open or
    // the close failed, 2 when the reopen failed, 0 when all passed.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because once setuid drops root, setgid would be refused.
        if (::geteuid() == 0 && (::setgid(plain->pw_gid) != 0 || ::setuid(plain->pw_uid) != 0))
            ::_exit(10);
        CommChannel channel(port, quickTiming());
        const bool first = channel.open();
        const bool closed = channel.close();
        // The reopen uses the same channel object after close, so it tests the claim left behind;
        // _exit keeps the child from running the parent's exit handlers.
        const bool again = channel.open();
        ::_exit(first && closed ? (again ? 0 : 2) : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 10)
        GTEST_SKIP() << "could not become the unprivileged user \"nobody\"";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the first open failed, 2: the port stayed claimed after closing";
}
