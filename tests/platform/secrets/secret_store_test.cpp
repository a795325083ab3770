/*
 * Tests the secret stores. The key-file store keeps each secret as "<name>.key" in a folder. The
 * layered store is checked over two fakes, the keychain store against a session bus that cannot be
 * reached, and createSecretStore with no bus at all. The file lock is checked too. Tests that
 * change environment variables put the old values back before making their checks.
 */
#include "platform/file_lock.h"
#include "platform/key_file_secret_store.h"
#include "platform/keychain_secret_store.h"
#include "platform/layered_secret_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>

#include <sys/stat.h>

namespace {

using platform::SecretLookup;
using Status = SecretLookup::Status;

// The length is given so the string keeps its leading zero byte; the secret is binary, and the
// stores must keep every byte.
const QByteArray kSecret("\x00\x01secret\xff", 9);

// Keeps only the permission bits, so the result compares with 0600. If stat fails, info stays
// zeroed and the mode reads as 0.
mode_t modeOf(const std::filesystem::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

// The two folder levels do not exist yet, and the first write creates them. The second write
// replaces the file in place, and the read gives back the new bytes.
TEST(KeyFileSecretStoreTest, KeepsSecretsInFilesOnlyTheUserCanRead) {
    testsupport::TempFolder temp;
    const std::filesystem::path folder = temp.path() / "config" / "nested";
    platform::KeyFileSecretStore secrets(QString::fromStdString(folder.string()));

    EXPECT_EQ(secrets.read(QStringLiteral("box-a")).status, Status::NotFound);
    ASSERT_EQ(secrets.write(QStringLiteral("box-a"), kSecret), QString());
    const SecretLookup lookup = secrets.read(QStringLiteral("box-a"));
    EXPECT_EQ(lookup.status, Status::Found);
    EXPECT_EQ(lookup.secret, kSecret);
    EXPECT_EQ(modeOf(folder / "box-a.key"), 0600u);
    EXPECT_FALSE(std::filesystem::exists(folder / "box-a.key.new"));

    ASSERT_EQ(secrets.write(QStringLiteral("box-a"), "replaced"), QString());
    EXPECT_EQ(secrets.read(QStringLiteral("box-a")).secret, QByteArray("replaced"));
}

// A key file that others may read (0644) is still read, and its mode is lowered to 0600 by that
// read.
TEST(KeyFileSecretStoreTest, KeyFileThatOthersMayReadIsRestrictedBeforeUse) {
    testsupport::TempFolder temp;
    testsupport::writeFile(temp.file("box-a.key"), "key");
    ::chmod(temp.file("box-a.key").c_str(), 0644);
    platform::KeyFileSecretStore secrets(QString::fromStdString(temp.path().string()));

    EXPECT_EQ(secrets.read(QStringLiteral("box-a")).secret, QByteArray("key"));
    EXPECT_EQ(modeOf(temp.file("box-a.key")), 0600u);
}

TEST(KeyFileSecretStoreTest, UnreadableKeyFileMakesTheStorageUnavailable) {
    testsupport::TempFolder temp;
    // A folder at the key file's name makes the read fail for a reason other than absence. So the
    // status is Unavailable, with the file named in the error, not NotFound.
    std::filesystem::create_directory(temp.file("box-a.key")); // a folder where the file should be
    platform::KeyFileSecretStore secrets(QString::fromStdString(temp.path().string()));

    const SecretLookup lookup = secrets.read(QStringLiteral("box-a"));
    EXPECT_EQ(lookup.status, Status::Unavailable);
    EXPECT_TRUE(lookup.error.contains(QStringLiteral("box-a.key")));
}

// The preferred store is away. The first read asks it once (reads 1), then goes to the fallback.
// After that neither the write nor the second read asks it again (reads still 1, writes 0).
TEST(LayeredSecretStoreTest, FallsBackWhenThePreferredStorageIsAwayAndStopsAskingIt) {
    auto preferred = std::make_unique<testsupport::FakeSecretStore>();
    auto fallback = std::make_unique<testsupport::FakeSecretStore>();
    auto* keychain = preferred.get();
    auto* file = fallback.get();
    keychain->unavailable = true;
    platform::LayeredSecretStore secrets(std::move(preferred), std::move(fallback));

    EXPECT_EQ(secrets.read(QStringLiteral("k")).status, Status::NotFound);
    EXPECT_EQ(secrets.write(QStringLiteral("k"), kSecret), QString());
    EXPECT_EQ(file->secrets.value(QStringLiteral("k")), kSecret);
    EXPECT_EQ(secrets.read(QStringLiteral("k")).secret, kSecret);
    EXPECT_EQ(keychain->reads, 1);
    EXPECT_EQ(keychain->writes, 0);
}

// A read that the preferred store cannot answer falls through to the fallback. A write goes to the
// preferred store while it accepts and to the fallback once it refuses.
TEST(LayeredSecretStoreTest, PrefersTheKeychainAndStillFindsAnOlderKeyFile) {
    auto preferred = std::make_unique<testsupport::FakeSecretStore>();
    auto fallback = std::make_unique<testsupport::FakeSecretStore>();
    auto* keychain = preferred.get();
    fallback->secrets.insert(QStringLiteral("old"), "from file");
    platform::LayeredSecretStore secrets(std::move(preferred), std::move(fallback));

    EXPECT_EQ(secrets.read(QStringLiteral("old")).secret, QByteArray("from file"));
    EXPECT_EQ(secrets.write(QStringLiteral("new"), kSecret), QString());
    EXPECT_EQ(keychain->secrets.value(QStringLiteral("new")), kSecret);
    keychain->refuseWrites = true;
    EXPECT_EQ(secrets.write(QStringLiteral("other"), kSecret), QString()); // went to the file
    EXPECT_FALSE(keychain->secrets.contains(QStringLiteral("other")));
}

// The bus address leads nowhere. Read and write must both report failure, and the two calls
// together must end well under twice the 1500 ms limit given to the keychain.
TEST(KeychainSecretStoreTest, MissingSessionBusIsReportedUnavailableWithinTheBound) {
    const QByteArray saved = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quorvel-test-bus");
    platform::KeychainSecretStore keychain(QStringLiteral("QuorvelTest"), std::chrono::milliseconds(1500));
    QElapsedTimer timer;
    timer.start();
    const SecretLookup lookup = keychain.read(QStringLiteral("box-test"));
    const QString writeError = keychain.write(QStringLiteral("box-test"), kSecret);
    // isNull tells an unset variable from an empty one, so a variable that was unset is unset
    // again.
    saved.isNull() ? qunsetenv("DBUS_SESSION_BUS_ADDRESS") : qputenv("DBUS_SESSION_BUS_ADDRESS", saved);

    EXPECT_EQ(lookup.status, Status::Unavailable);
    EXPECT_FALSE(writeError.isEmpty());
    EXPECT_LT(timer.elapsed(), 3500);
}

// With no session bus, the secret must go to the key file in the configuration folder without
// waiting. One store writes and a second, separate store reads it back, all in under 2000 ms.
TEST(SecretStoreTest, HeadlessMachineKeepsTheSecretInTheConfigurationFolderWithoutWaiting) {
    testsupport::TempFolder temp;
    const QByteArray savedBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("QUORVEL_CONFIG_DIR", QByteArray::fromStdString(temp.path().string()));
    QElapsedTimer timer;
    timer.start();
    {
        auto secrets = platform::createSecretStore();
        ASSERT_EQ(secrets->write(QStringLiteral("box-test"), kSecret), QString());
    }
    const SecretLookup lookup = platform::createSecretStore()->read(QStringLiteral("box-test"));
    qunsetenv("QUORVEL_CONFIG_DIR");
    if (!savedBus.isNull())
        qputenv("DBUS_SESSION_BUS_ADDRESS", savedBus);

    EXPECT_EQ(lookup.secret, kSecret);
    EXPECT_TRUE(std::filesystem::exists(temp.file("box-test.key")));
    EXPECT_LT(timer.elapsed(), 2000);
}

// A second tryAcquire on a held lock returns no lock, sets busy and names the file. Releasing the
// first lock with reset lets a third attempt succeed.
TEST(FileLockTest, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testsupport::TempFolder temp;
    auto first = platform::FileLock::tryAcquire(temp.file("x.lock"));
    ASSERT_TRUE(first.lock) << first.error;
    const auto second = platform::FileLock::tryAcquire(temp.file("x.lock"));
    EXPECT_FALSE(second.lock);
    EXPECT_TRUE(second.busy);
    EXPECT_NE(second.error.find("x.lock"), std::string::npos);
    first.lock.reset();
    EXPECT_TRUE(platform::FileLock::tryAcquire(temp.file("x.lock")).lock);
}

} // namespace
