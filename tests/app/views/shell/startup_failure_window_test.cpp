// Why the application cannot start, shown in a window for an operator without a console.

#include "app/views/shell/startup_failure_window.h"
#include "core/session/open_session_store.h"
#include "core/store/local_store.h"
#include "core/store/store_error.h"
#include "platform/file_lock.h"
#include "platform/files/fake_file_system.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/screenshot.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <functional>

namespace {

// Opens the session store as start-up does; returns the error it fails with.
std::optional<store::StoreError>
openStoreIn(const std::filesystem::path& folder, std::shared_ptr<testsupport::FakeSecretStore> secrets,
            std::shared_ptr<platform::FileSystem> files = platform::FileSystem::local()) {
    // Empty when the store opens; otherwise holds the error start-up would have failed with.
    std::optional<store::StoreError> failure;
    try {
        store::openSessionStore(QString::fromStdString(folder.string()), std::move(secrets),
                                std::move(files));
    } catch (const store::StoreError& error) {
        failure = error;
    }
    // The store is closed whether or not opening succeeded, so the next case starts from a closed
    // store.
    store::LocalStore::instance().close();
    return failure;
}

TEST(StartupFailureWindowTest, EachReasonTheStoreCannotOpenIsShownUntilTheWindowIsClosed) {
    testsupport::TempFolder folder;
    struct Case {
        const char* name;
        std::function<std::optional<store::StoreError>()> open;
        QString message;
    };
    const Case cases[] = {
        {"a second instance",
         [&] {
             // The lock is held for as long as the lambda runs, so the store opened during it
             // meets what looks like another running instance.
             const auto held = platform::FileLock::tryAcquire(folder.path() / "quorvel_pdv.lock");
             EXPECT_NE(held.lock, nullptr);
             return openStoreIn(folder.path(), std::make_shared<testsupport::FakeSecretStore>());
         },
         QStringLiteral("O Quorvel já está aberto neste computador.")},
        {"no key storage",
         [&] {
             auto secrets = std::make_shared<testsupport::FakeSecretStore>();
             // The secret store reports itself unavailable, so no key can be obtained.
             secrets->unavailable = true;
             return openStoreIn(folder.path() / "away", secrets);
         },
         QStringLiteral("Não foi possível obter a chave")},
        {"a folder that is a file",
         [&] {
             // A plain file is created and then given as the data folder.
             std::ofstream(folder.path() / "plain-file") << "x";
             return openStoreIn(folder.path() / "plain-file",
                                std::make_shared<testsupport::FakeSecretStore>());
         },
         QStringLiteral("Não foi possível abrir os dados locais")},
        {"a full disk",
         [&] {
             auto disk = std::make_shared<testsupport::FakeFileSystem>();
             // The first write on this fake disk is refused, so opening fails on a full disk.
             disk->refuseFromWrite(1);
             return openStoreIn(folder.path(), std::make_shared<testsupport::FakeSecretStore>(), disk);
         },
         QStringLiteral("O disco está cheio")},
    };
    int shot = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::optional<store::StoreError> error = each.open();
        ASSERT_TRUE(error.has_value());
        shell::StartupFailureWindow window(*error);
        window.show();
        auto* message = window.findChild<QLabel*>(QStringLiteral("startupFailureMessage"));
        ASSERT_NE(message, nullptr);
        // The message only has to begin with the expected text; the detail label must repeat the
        // error's what() exactly.
        EXPECT_TRUE(message->text().startsWith(each.message)) << message->text().toStdString();
        EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("startupFailureDetail"))->text(),
                  QString::fromUtf8(error->what()));
        // shot counts from 1, one screenshot per case.
        testsupport::saveScreenshot(&window, QStringLiteral("startup_failure_%1").arg(++shot));
        // Pressing close must hide the window before the next case opens its own.
        QTest::mouseClick(window.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    }
}

} // namespace
