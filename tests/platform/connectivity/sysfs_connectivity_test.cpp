#include "platform/posix/sysfs_connectivity.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::ConnectionKind;
using platform::SysfsConnectivity;

// A /sys/class/net-shaped folder with interfaces the test describes.
class NetFolder {
public:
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
    void setState(const std::string& name, const std::string& state) {
        testsupport::writeFile(root() / name / "operstate", state + "\n");
    }
    fs::path root() const { return m_temp.path() / "net"; }

private:
    testsupport::TempFolder m_temp;
};

TEST(SysfsConnectivityTest, BestInterfaceThatIsUpDecidesTheKind) {
    NetFolder net;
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
    const auto seen = [&] {
        const std::lock_guard lock(mutex);
        return events;
    };
    const auto waitFor = [&](auto condition) {
        for (int i = 0; i < 200 && !condition(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return condition();
    };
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
    ASSERT_TRUE(waitFor([&] { return seen().size() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(seen(), std::vector<ConnectionKind>{ConnectionKind::Ethernet}) << "no repeats without a change";

    net.setState("eth0", "down");
    ASSERT_TRUE(waitFor([&] { return seen().size() == 2; }));
    EXPECT_EQ(seen().back(), ConnectionKind::None);

    fs::remove_all(net.root());
    ASSERT_TRUE(waitFor([&] {
        const std::lock_guard lock(mutex);
        return !failure.empty();
    }));
    watch.reset();
    EXPECT_EQ(seen().size(), 2u);
}

} // namespace
