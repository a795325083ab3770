#include "api_fixture.h"

#include "core/runtime/app_settings.h"
#include "core/session/record_adapters.h"
#include "core/session/storage_service.h"
#include "core/store/local_store.h"

void ApiFixture::SetUp() {
    // The static's initializer runs a single time per process, so adapters are registered only
    // once however many tests reuse the singleton store.
    static const bool registered = [] {
        registerRecordAdapters(store::LocalStore::instance());
        return true;
    }();
    (void)registered;
    m_server.start();
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(m_server.baseUrl()));
    store::LocalStore::instance().init(QString::fromStdString(m_folder.path().string()),
                                       std::make_shared<testsupport::FakeSecretStore>(), m_disk);
    store::LocalStore::instance().openBox(StorageService::kBoxName);
}

void ApiFixture::TearDown() {
    store::LocalStore::instance().close();
    AppSettings::clearOverrides();
    m_server.stop();
}

void ApiFixture::signIn() {
    const ApiResult<bool> result =
        await(ApiService::signin(QStringLiteral("operador@quorvel.com.br"), QStringLiteral("quorvel123")));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    // Drops the sign-in traffic so a test's request checks see only its own calls.
    m_server.clearRequests();
}

store::StoreValue ApiFixture::stored(const QString& key) const {
    return StorageService::storage().read(key);
}

void ApiFixture::store(const QString& key, store::StoreValue value) {
    StorageService::storage().write(key, std::move(value));
}

standin::LoggedRequest ApiFixture::lastRequest() const {
    const auto log = m_server.requests();
    // An empty log yields a default-constructed request instead of calling back() on an empty
    // container.
    return log.empty() ? standin::LoggedRequest{} : log.back();
}
