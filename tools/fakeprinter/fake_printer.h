#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fakeprinter {

// An answer the fake printer sends when `pattern` shows up in what it receives.
struct Rule {
    std::string pattern;
    std::string answer;
    std::chrono::milliseconds delay{0};
};

enum class Mode {
    Answer,      // answers by its rules
    Silent,      // records but never answers
    DropOnQuery, // closes the link when a rule matches, instead of answering
    Pieces,      // answers one byte at a time, 30 ms apart
    Stalled,     // stops reading, as a printer out of paper: the link fills up
};

// A stand-in ESC/POS printer speaking over loopback TCP, a pseudo-terminal pair or a fake USB
// printer (a pseudo-terminal published in a sysfs-shaped folder). It reads continuously on
// its own thread, records every byte it receives, and answers by a rule table: the model
// check (GS I 67, and ~HI for the label model), the real-time status queries and the
// identification queries by default, with the caller's rules tried first. Thread-safe.
class FakePrinter {
public:
    explicit FakePrinter(std::string modelName = "Z3");
    ~FakePrinter();
    FakePrinter(const FakePrinter&) = delete;
    FakePrinter& operator=(const FakePrinter&) = delete;

    // Listens on 127.0.0.1 (on `port`, or a free one for 0) and returns the port; one client
    // at a time, reconnects accepted.
    int listenTcp(int port = 0);
    const char* model() const { return m_model.c_str(); }
    // Opens a raw pseudo-terminal pair and returns the path of the device side.
    std::string openPty();
    // Publishes a fake USB printer lp<index> with these ids under `root`: the sysfs-shaped
    // folder root/sys (class/usbmisc/lpN, device ids above the interface) and the node
    // root/dev/usb/lpN, a link to a pseudo-terminal this printer serves. Set
    // ORN_USB_SYSFS_ROOT=root/sys and ORN_USB_DEV_DIR=root/dev/usb for the library.
    void publishUsb(const std::filesystem::path& root, int vendorId, int productId, int index = 0);

    void addRule(Rule rule);
    void setMode(Mode mode);
    // The first byte the printer answers to DLE EOT n, and how long after the query.
    void setStatus(int n, std::string answer, std::chrono::milliseconds delay = {});

    // Every byte received so far, in order.
    std::string received() const;
    void clearReceived();
    // Waits until at least `count` bytes have been received.
    bool waitForBytes(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(3));
    // Waits until every answer the printer has decided to give, a delayed one included, is on
    // the link.
    bool waitForAnswersSent(std::chrono::milliseconds timeout = std::chrono::seconds(5));
    // Closes the current link now (TCP client or pseudo-terminal), as a printer switched off.
    void dropLink();
    // Whether the TCP client ended its stream; waits up to `timeout`.
    bool waitForPeerClose(std::chrono::milliseconds timeout = std::chrono::seconds(3));
    int connectionsAccepted() const;
    // The bytes of each TCP connection that has ended, oldest first: one per job a print
    // server sends.
    std::vector<std::string> finishedConnections() const;
    // The bytes of each TCP connection that has ended, once at least `count` have or `timeout`
    // has passed.
    std::vector<std::string> waitForFinishedConnections(std::size_t count, std::chrono::milliseconds timeout);

private:
    struct Pending {
        std::chrono::steady_clock::time_point when;
        std::string bytes;
    };

    void run();
    void wake();
    void onData(const char* data, std::size_t size);
    void matchRules();
    void sendDue();
    int linkFd() const;
    void closeClient();
    std::vector<Rule> defaultRules() const;

    std::string m_model;
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Rule> m_rules;
    std::vector<Rule> m_statusRules;
    Mode m_mode = Mode::Answer;
    std::string m_received;
    std::string m_unmatched;
    std::string m_connection; // what the current TCP client has sent
    std::vector<std::string> m_finished;
    std::vector<Pending> m_outgoing;
    bool m_peerClosed = false;
    bool m_dropRequested = false;
    bool m_stop = false;
    int m_accepted = 0;
    int m_listenFd = -1;
    int m_clientFd = -1;
    int m_ptyMaster = -1;
    int m_ptySlave = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_thread;
};

} // namespace fakeprinter
