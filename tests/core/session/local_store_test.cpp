/*
 * Exercises the local store, where box names fold to lower case and each box's 32-byte key is kept
 * in a secret store under a box-prefixed name. The box's data lives in a .box file in the folder.
 * The session service can reach the box only after start-up has opened it. The FakeSecretStore
 * fields let the tests count key writes, drop every key, make the store unavailable or make it
 * refuse writes.
 */
#include "core/session/open_session_store.h"
#include "core/session/record_adapters.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"
#include "core/store/store_error.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

using store::StoreError;
using store::StoreValue;

class LocalStoreTest : public testing::Test {
protected:
    QString folder() const { return QString::fromStdString(m_temp.path().string()); }

    testsupport::TempFolder m_temp;
    std::shared_ptr<testsupport::FakeSecretStore> m_secrets =
        std::make_shared<testsupport::FakeSecretStore>();
};

TEST_F(LocalStoreTest, FirstOpeningMakesAKeyThatLaterRunsReuse) {
    {
        store::LocalStore local;
        local.init(folder(), m_secrets);
        // Mixed-case names map to one box: a later openBox in another case returns the same
        // object, and box() looks the box up without opening it.
        store::Box& box = local.openBox(QStringLiteral("Quorvel_PDV"));
        EXPECT_EQ(&local.openBox(QStringLiteral("quorvel_pdv")), &box);
        EXPECT_EQ(local.box(QStringLiteral("QUORVEL_PDV")), &box);
        box.write(QStringLiteral("companyId"), 12);
    }
    // The key is checked after the first store has been destroyed; 32 bytes are held under the
    // lower-case name.
    ASSERT_EQ(m_secrets->secrets.value(QStringLiteral("box-quorvel_pdv")).size(), 32);
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("quorvel_pdv.box"))));

    store::LocalStore nextRun;
    nextRun.init(folder(), m_secrets);
    EXPECT_EQ(nextRun.openBox(QStringLiteral("quorvel_pdv")).read(QStringLiteral("companyId")),
              StoreValue(12));
    // Only one key write across both runs proves the second run read the kept key instead of
    // making a new one.
    EXPECT_EQ(m_secrets->writes, 1);
}

TEST_F(LocalStoreTest, LostKeyGivesAnEmptyBoxAndSetsTheOldFileAside) {
    {
        store::LocalStore local;
        local.init(folder(), m_secrets);
        local.openBox(QStringLiteral("quorvel_pdv")).write(QStringLiteral("companyId"), 12);
    }
    // Dropping every key means the existing file cannot be decrypted on the next open.
    m_secrets->secrets.clear();
    store::LocalStore nextRun;
    nextRun.init(folder(), m_secrets);
    EXPECT_TRUE(nextRun.openBox(QStringLiteral("quorvel_pdv")).read(QStringLiteral("companyId")).isNull());
    // The old file is renamed with an unreadable- suffix rather than deleted.
    EXPECT_EQ(QDir(folder()).entryList({QStringLiteral("quorvel_pdv.box.unreadable-*")}).size(), 1);
}

TEST_F(LocalStoreTest, OpeningFailsWhenTheKeyCanBeNeitherReadNorKept) {
    // true covers a secret store that cannot be reached; false covers one that is reachable but
    // refuses to keep a new key.
    for (const bool unavailable : {true, false}) {
        m_secrets->unavailable = unavailable;
        m_secrets->refuseWrites = !unavailable;
        store::LocalStore local;
        local.init(folder(), m_secrets);
        try {
            local.openBox(QStringLiteral("quorvel_pdv"));
            ADD_FAILURE() << "opened without a key";
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), StoreError::Code::Key);
        }
        // A failed open leaves no half-registered box behind.
        EXPECT_EQ(local.box(QStringLiteral("quorvel_pdv")), nullptr);
    }
}

TEST_F(LocalStoreTest, StorageServiceFindsTheSessionBoxOnlyOnceStartUpOpenedIt) {
    // Before any start-up has run, the service throws instead of returning a box.
    EXPECT_THROW(StorageService::storage(), StoreError);
    for (int run = 0; run < 2; ++run) { // a second start-up in the process registers nothing twice
        store::Box& box = store::openSessionStore(folder(), m_secrets);
        EXPECT_EQ(&StorageService::storage(), &box);
        if (run == 0) {
            StorageService::storage().write(StorageService::kCashierId, -1);
            StorageService::storage().write(StorageService::kCompany, StoreValue::fromRecord(Company{5}));
        }
        EXPECT_EQ(box.read(QStringLiteral("cashierID")), StoreValue(-1));
        EXPECT_EQ(box.read(QStringLiteral("company")).record<Company>()->id, 5);
        // Closing the process-wide store lets the next loop open it afresh, so the second run
        // reads the values the first run persisted.
        store::LocalStore::instance().close();
    }
    EXPECT_TRUE(QFile::exists(QDir(folder()).filePath(QStringLiteral("quorvel_pdv.box"))));
}

} // namespace
