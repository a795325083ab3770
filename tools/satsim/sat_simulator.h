#pragma once

#include "tools/satsim/device_publisher.h"
#include "tools/satsim/pseudo_terminal.h"
#include "tools/satsim/sat_responder.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace satsim {

// What the device does with each request line it receives.
enum class AnswerMode {
    Normal,       // the reply the request deserves
    Silent,       // nothing at all
    Garbage,      // a line that is no reply
    EchoOnly,     // the request line sent back, and nothing more
    OtherSession, // the reply, carrying the next session number
    Flood,        // three mebibytes without a line feed, as a device gone mad
    // Faults of a sale or a cancellation (other requests are answered as Normal); once met,
    // the device answers Normal again.
    RequestLost,      // not done: the device hangs up on it and is plugged in again at once
    ReplyLost,        // done, but the device hangs up before its reply is whole (see
                      // lostReplyBytes) and is plugged in again at once
    ReplyLostAndGone, // as ReplyLost, but the device stays unplugged until replug()
    ReplyWithheld,    // done, but the device stays plugged in and silent: no echo, no reply
    // Until the mode changes: every reply that carries a CF-e document (a sale's, a
    // cancellation's, or one kept and given to a session look-up) goes out with its base64
    // damaged on the way, as noise on the line would; the device keeps it whole.
    DocumentDamaged,
};

struct SimulatorOptions {
    AnswerMode mode = AnswerMode::Normal;
    bool echo = false;                       // send the request line back before the reply
    bool terseEcho = false;                  // the echo writes the session number without zeros
    bool crlf = false;                       // end lines with carriage return and line feed
    std::size_t chunkSize = 0;               // write answers in pieces of this size (0: whole)
    std::chrono::milliseconds chunkPause{5}; // pause between pieces
    std::chrono::milliseconds replyDelay{0}; // the device's thinking time
    bool stalled = false;                    // reads nothing more, as a hung device: its port fills up
    std::string strayBefore;                 // a line written just ahead of the reply, in its burst
    std::string strayAfter;                  // a line written right behind the reply, in its burst
    std::size_t lostReplyBytes = 0;          // how much of a lost reply goes out before the hang-up
};

// A SAT device on a pseudo-terminal, served by a thread of its own: it records every request
// line and answers it as its options say. With a publish folder it also shows itself to the
// library's USB discovery (see DevicePublisher) and can be unplugged and plugged in again.
// All members are safe to call from any thread.
class SatSimulator {
public:
    // Plugged in on return. An empty `publishRoot` publishes nothing; the port is then only
    // reachable by portPath(). Throws std::system_error without pseudo-terminals.
    explicit SatSimulator(std::filesystem::path publishRoot = {},
                          std::string activationCode = SatResponder::kDefaultActivationCode);
    ~SatSimulator();
    SatSimulator(const SatSimulator&) = delete;
    SatSimulator& operator=(const SatSimulator&) = delete;

    void setOptions(const SimulatorOptions& options);
    SimulatorOptions options() const;

    // The path programs open: the published node when publishing, else the terminal itself.
    std::string portPath() const;
    // The folders to give the discovery (MOVANE_SYSFS_ROOT, MOVANE_DEV_DIR); empty paths
    // when nothing is published.
    std::filesystem::path sysfsRoot() const;
    std::filesystem::path deviceFolder() const;

    // Every request line received so far, without its line feed, in arrival order; carriage
    // returns stay as they came (the device answers the line without them).
    std::vector<std::string> requests() const;
    // Waits until at least `count` request lines have arrived; false when `timeout` passes.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Ends the device's thinking time (replyDelay) of the reply under way, or of the next one,
    // at once.
    void answerNow();
    // Waits until the device has written whole replies (with what rides in their burst) to at
    // least `count` requests: they are then waiting in the port. False when `timeout` passes.
    bool waitForReplies(std::size_t count, std::chrono::milliseconds timeout) const;

    // The sales and the cancellations the device has made, lost replies included.
    std::size_t salesIssued() const;
    std::size_t cancellationsIssued() const;

    // Hangs the terminal up and withdraws the published device, as pulling the cable does; at
    // once, also in the middle of a reply or of the device's thinking time.
    void unplug();
    // A fresh terminal, published again under the same names. The device keeps its memory.
    void replug();
    bool plugged() const;

private:
    void serve(int master);
    // False when the device hung up on the request instead of answering it.
    bool answer(int master, const std::string& received);
    // Drops the terminal from the serving thread, as a device that resets does; returns the
    // new terminal's master, or -1 when the device is to stay unplugged.
    int hangUp(bool comesBack);
    bool writeAll(int master, const std::string& bytes, const SimulatorOptions& options);
    // Sleeps for `pause`; false when unplugged instead.
    bool pause(std::chrono::milliseconds pause);
    // The same for the thinking time, which answerNow() also ends.
    bool think(std::chrono::milliseconds pause);
    void startServing();
    void stopServing();

    std::unique_ptr<DevicePublisher> m_publisher;
    std::unique_ptr<PseudoTerminal> m_terminal;
    SatResponder m_responder;
    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    bool m_hurried = false;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_arrived;
    std::condition_variable m_stopped;
    SimulatorOptions m_options;
    std::vector<std::string> m_requests;
    std::size_t m_replies = 0;
};

} // namespace satsim
