#include "support/app_session.h"

#include "core/backend/network_service.h"
#include "core/runtime/app_settings.h"
#include "core/session/open_session_store.h"
#include "core/store/local_store.h"
#include "platform/secrets/fake_secret_store.h"
#include "support/idle_connections.h"

namespace testsupport {

AppSession::AppSession() {
    m_backend.start();
    // From here on, the network reports whatever the test sets on `m_connectivity`, online until
    // it is told otherwise.
    NetworkService::setConnectivitySource(m_connectivity);
    AppSettings::setOverride(AppSetting::BackendUrl, QString::fromStdString(m_backend.baseUrl()));
    // The stand-in answers the postal-code service's path too.
    AppSettings::setOverride(AppSetting::CepServiceUrl, QString::fromStdString(m_backend.baseUrl()));
    store::openSessionStore(QString::fromStdString(m_folder.path().string()),
                            std::make_shared<FakeSecretStore>(), m_disk);
}

AppSession::~AppSession() {
    // The store opened in the constructor is closed first, while its folder still exists.
    store::LocalStore::instance().close();
    AppSettings::clearOverrides();
    NetworkService::setConnectivitySource(nullptr);
    closeIdleConnections();
    m_backend.stop();
}

// Matches by starting text: the prefix "/api/sales" picks "/api/sales?page=2" but not
// "/v2/api/sales", and an empty prefix picks every request.
std::vector<standin::LoggedRequest> AppSession::requestsTo(const std::string& prefix) const {
    std::vector<standin::LoggedRequest> matching;
    for (standin::LoggedRequest& request : m_backend.requests())
        if (request.target.rfind(prefix, 0) == 0)
            matching.push_back(std::move(request));
    return matching;
}

long long AppSession::openCashier(const std::string& startAmount) {
    return m_backend.withData([&startAmount](standin::BackendData& data) {
        const long long cashierId = data.newId();
        data.cashiers.push_back(Json{{"id", cashierId},
                                     {"status", "OPEN"},
                                     {"created_at", "2024-05-17T08:00:00.000-03:00"},
                                     {"updated_at", "2024-05-17T08:00:00.000-03:00"},
                                     {"opened_by", 1},
                                     {"closed_by", nullptr},
                                     {"start_amount", startAmount},
                                     {"end_amount", nullptr},
                                     {"deposit", nullptr},
                                     {"note", nullptr},
                                     {"closed_at", nullptr}});
        return cashierId;
    });
}

} // namespace testsupport
