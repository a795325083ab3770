/*
 * Checks the message shown to the operator when the session cannot be saved. It also checks that
 * writeOrTell keeps the old value and reports once when the disk refuses a write. A FakeFileSystem
 * is handed to openSessionStore so the test can make writes fail and later succeed, and
 * RecordingNavigation captures the snackbar text.
 */
#include "core/session/open_session_store.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "core/store/store_error.h"
#include "platform/files/fake_file_system.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/recording_navigation.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

using store::StoreError;
using Kind = platform::FileFailure::Kind;

TEST(SessionSaveFailureTest, TellsTheOperatorTheReasonInTheirWords) {
    // Each of the four file failure kinds maps to its own reason, and a store that is not open
    // gets another. The reason is slotted into one shared sentence template.
    const std::pair<StoreError, QString> cases[] = {
        {store::storeError({Kind::DiskFull, "box: write: No space left on device"}),
         QStringLiteral("disco cheio")},
        {store::storeError({Kind::ReadOnly, "box: write: Read-only file system"}),
         QStringLiteral("o disco não aceita gravação")},
        {store::storeError({Kind::Denied, "box: open: Permission denied"}),
         QStringLiteral("sem permissão para gravar na pasta Documentos")},
        {store::storeError({Kind::Other, "box: write: Input/output error"}),
         QStringLiteral("falha ao gravar no disco")},
        {store::storeError(StoreError::Code::NotOpen, QStringLiteral("not open")),
         QStringLiteral("os dados locais não estão disponíveis")},
    };
    for (const auto& [error, reason] : cases)
        EXPECT_EQ(sessionSaveFailure(error),
                  QStringLiteral("Não foi possível salvar a sessão: %1.").arg(reason))
            << error.what();
}

TEST(SessionSaveFailureTest, AValueTheDiskRefusesStaysAsItWasAndTheOperatorIsTold) {
    testsupport::TempFolder folder;
    auto disk = std::make_shared<testsupport::FakeFileSystem>();
    store::openSessionStore(QString::fromStdString(folder.path().string()),
                            std::make_shared<testsupport::FakeSecretStore>(), disk);
    testsupport::RecordingNavigation navigation;
    // This first write succeeds, giving a known value for the failed write to leave in place.
    writeOrTell(StorageService::kCashierId, 12);

    // After this call the next write fails as a full disk.
    disk->refuseFromWrite(1);
    writeOrTell(StorageService::kCashierId, -1);
    // The refused write leaves 12 in place rather than a half-applied -1.
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId), store::StoreValue(12));
    EXPECT_EQ(navigation.events(),
              QStringList{QStringLiteral("snackbar: Não foi possível salvar a sessão: disco cheio.")});

    disk->makeRoom();
    writeOrTell(StorageService::kCashierId, -1);
    EXPECT_EQ(StorageService::storage().read(StorageService::kCashierId), store::StoreValue(-1));
    // Still only one event, because the successful retry shows nothing.
    EXPECT_EQ(navigation.events().size(), 1);
    // Closes the process-wide store so later tests start with no session box open.
    store::LocalStore::instance().close();
}

} // namespace
