/*
 * Checks SysfsConnectivity against a fake /sys/class/net folder built by NetFolder. currentKind
 * reads each interface's type, operstate, the DEVTYPE in uevent and its marker subfolders, and
 * picks the best kind among interfaces that are up: Ethernet above Wifi above Mobile above Vpn
 * above Other. watch() polls the folder on an interval, reports the first kind and then only
 * changes, and fails when the folder goes. FileOpens counts polls through inotify so the test
 * waits on them rather than sleeping.
 */
#include "platform/posix/sysfs_connectivity.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ConnectionKind;
using platform::SysfsConnectivity;
using testsupport::waitUntil;

// A /sys/class/net-shaped folder with interfaces the test describes.
class NetFolder {
public:
    // add writes the type as a number and the operstate, and writes a uevent naming the interface
    // and, when given, its DEVTYPE. Each mark becomes an empty subfolder, such as bridge,
    // tun_flags or wireless.
    void add(const std::string& name, int type, const std::string& state,
             const std::vector<std::string>& marks = {}, const std::string& devtype = {}) {
        const fs::path folder = root() / name;
        fs::create_directories(folder);
        testsupport::writeFile(folder / "type", std::to_string(type) + "\n");
        testsupport::writeFile(folder / "operstate", state + "\n");
        testsupport::writeFile(folder / "uevent", "INTERFACE=" + name + "\n" +
                                                      (devtype.empty() ? "" : "DEVTYPE=" + devtype + "\n"));
        for (const std::string& mark : marks)
            fs::create_directories(folder / mark);
    }
    // Rewrites only operstate, leaving the rest of the interface as it was.
    void setState(const std::string& name, const std::string& state) {
        testsupport::writeFile(root() / name / "operstate", state + "\n");
    }
    fs::path root() const { return m_temp.path() / "net"; }

private:
    testsupport::TempFolder m_temp;
};

// Counts the opens of one file of a folder, as inotify reports them.
class FileOpens {
public:
    // The watch is on the folder, so inotify reports opens of its files by name. It is
    // non-blocking so count() can drain what is queued and return.
    FileOpens(const fs::path& folder, std::string name)
        : m_inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), m_name(std::move(name)) {
        ::inotify_add_watch(m_inotify, folder.c_str(), IN_OPEN);
    }
    ~FileOpens() { ::close(m_inotify); }
    FileOpens(const FileOpens&) = delete;
    FileOpens& operator=(const FileOpens&) = delete;

    // Drains every queued event and adds those for the watched name to a running total kept across
    // calls.
    int count() {
        alignas(inotify_event) char buffer[4096];
        ssize_t size = 0;
        while ((size = ::read(m_inotify, buffer, sizeof buffer)) > 0) {
            for (const char* at = buffer; at < buffer + size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event with len 0 is about the folder itself and carries no name.
                m_count += event->len > 0 && m_name == event->name;
                // Each record is the fixed header followed by len bytes of padded name, so the
                // next record starts there.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return m_count;
    }

private:
    int m_inotify;
    std::string m_name;
    int m_count = 0;
};

TEST(SysfsConnectivityTest, BestInterfaceThatIsUpDecidesTheKind) {
    NetFolder net;
    // lo is not up, so a folder holding only lo gives None.
    net.add("lo", 772, "unknown");
    fs::create_directories(net.root());
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::None);

    net.add("docker0", 1, "up", {"bridge"});
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Other);
    net.add("tun0", 65534, "up", {"tun_flags"});
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Vpn);
    net.add("wwan0", 1, "up", {}, "wwan");
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Mobile);
    net.add("wlan0", 1, "up", {"wireless"}, "wlan");
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Wifi);
    // eth0 while down does not count, so Wifi stays the kind until eth0 comes up.
    net.add("eth0", 1, "down");
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Wifi);
    net.setState("eth0", "up");
    EXPECT_EQ(SysfsConnectivity::currentKind(net.root()), ConnectionKind::Ethernet);
}

TEST(SysfsConnectivityTest, WatchReportsTheCurrentKindThenEachChangeAndFailsWhenTheFolderGoes) {
    NetFolder net;
    net.add("eth0", 1, "up");
    std::mutex mutex;
    std::vector<ConnectionKind> events;
    std::string failure;
    // seen copies events under the mutex, since the handlers may run off the test's thread.
    const auto seen = [&] {
        const std::lock_guard lock(mutex);
        return events;
    };
    // Each poll of the folder begins by reading the type of each interface.
    FileOpens polls(net.root() / "eth0", "type");
    // Polls every 10 ms.
    SysfsConnectivity source(net.root(), std::chrono::milliseconds(10));
    auto watch = source.watch(
        [&](ConnectionKind kind) {
            const std::lock_guard lock(mutex);
            events.push_back(kind);
        },
        [&](const std::string& reason) {
            const std::lock_guard lock(mutex);
            failure = reason;
        });
    ASSERT_TRUE(waitUntil([&] { return seen().size() == 1; }));
    // Two more polls of the unchanged folder: the first of them reported whatever it found before
    // the second began.
    const int polled = polls.count();
    ASSERT_TRUE(waitUntil([&] { return polls.count() >= polled + 2; }));
    EXPECT_EQ(seen(), std::vector<ConnectionKind>{ConnectionKind::Ethernet}) << "no repeats without a change";

    net.setState("eth0", "down");
    ASSERT_TRUE(waitUntil([&] { return seen().size() == 2; }));
    EXPECT_EQ(seen().back(), ConnectionKind::None);

    // Removing the whole folder must call the failure handler.
    fs::remove_all(net.root());
    ASSERT_TRUE(waitUntil([&] {
        const std::lock_guard lock(mutex);
        return !failure.empty();
    }));
    // Ending the watch after the failure adds no event, so exactly the two kinds remain.
    watch.reset();
    EXPECT_EQ(seen().size(), 2u);
}

} // namespace
