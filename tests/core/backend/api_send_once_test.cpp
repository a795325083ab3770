// A request that changes data reaches the backend once, whatever happens to its answer.

#include "api_fixture.h"

#include "core/runtime/app_settings.h"
#include "support/lossy_proxy.h"

namespace {

using testsupport::LossyProxy;

// Runs a cashier's day of data-changing calls through a LossyProxy in front of the test server,
// then counts what the server logged by method and path prefix. SetUp signs in before the proxy
// exists and only afterwards points the backend URL at the proxy, so every later request goes
// through it. Each test walks the steps of cashierDay in order, because each step acts on the
// cashier the step before left behind. It then checks for one logged request per step and reads
// the cashier's final fields.
class ApiSendOnceTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        signIn();
        m_proxy = std::make_unique<LossyProxy>(m_server.port());
        AppSettings::setOverride(AppSetting::BackendUrl, m_proxy->url());
    }

    // Counts logged requests whose method matches exactly and whose target begins with the path:
    // rfind(target, 0) == 0 tests for a prefix. The POST, PUT, DELETE and GET steps share the path
    // "/private/v1/cashiers", but they differ in method, so each count belongs to one step only.
    int received(const std::string& method, const std::string& target) const {
        int count = 0;
        for (const standin::LoggedRequest& request : m_server.requests())
            count += request.method == method && request.target.rfind(target, 0) == 0;
        return count;
    }
    // The id must exist, because byId's result is dereferenced without a check.
    Json cashier(long long id) {
        return m_server.withData(
            [id](standin::BackendData& data) { return *standin::BackendData::byId(data.cashiers, id); });
    }

    std::unique_ptr<LossyProxy> m_proxy;
};

// A cashier's day: each step changes data with another method. The stand-in's demo cashier 1 is
// closed, and a new one gets the next free id.
struct Step {
    const char* method;
    std::string path;
    std::function<ApiFuture<bool>()> call;
};

// The PUT path embeds the id the POST will receive, so the caller must read it with nextId before
// any step runs.
std::vector<Step> cashierDay(long long newCashierId) {
    return {
        {"POST", "/private/v1/cashiers", [] { return ApiService::postNewCashier(50); }},
        {"PUT", "/private/v1/cashiers/" + std::to_string(newCashierId),
         [newCashierId] { return ApiService::postNewStartAmount(newCashierId, 75); }},
        {"DELETE", "/private/v1/cashiers", [] { return ApiService::postCloseCashier(0, 75); }},
        {"GET", "/private/v1/cashiers/reopen", [] { return ApiService::postReopenCashier(); }},
    };
}

long long nextId(standin::BackendServer& server) {
    return server.withData([](standin::BackendData& data) { return data.nextId; });
}

TEST_F(ApiSendOnceTest, ALostAnswerIsNeitherResentNorTakenForARefusal) {
    const long long cashierId = nextId(m_server);
    for (const Step& step : cashierDay(cashierId)) {
        SCOPED_TRACE(step.method + (" " + step.path));
        // Only the answer to this method and path is lost, so the request itself reaches the
        // server. The call must then fail as unanswered, not as a refusal or an unknown error, and
        // the server must have seen it exactly once, which rules out a resend.
        m_proxy->lose(step.method, step.path, LossyProxy::Loss::Answer);
        const ApiResult<bool> result = await(step.call());
        ASSERT_FALSE(result.ok());
        EXPECT_TRUE(result.error().unanswered()) << result.error().message.toStdString();
        EXPECT_FALSE(result.error().message.contains(QStringLiteral("Unknown")));
        EXPECT_EQ(received(step.method, step.path), 1);
    }
    // Every step was made, once.
    const Json reopened = cashier(cashierId);
    EXPECT_EQ(reopened["status"], "OPEN");
    EXPECT_EQ(reopened["start_amount"], "75.00");
    EXPECT_EQ(reopened["end_amount"], "75.00");
}

TEST_F(ApiSendOnceTest, AnsweredThroughTheSameRoadEachIsMadeOnceAndSucceeds) {
    const long long cashierId = nextId(m_server);
    for (const Step& step : cashierDay(cashierId)) {
        SCOPED_TRACE(step.method + (" " + step.path));
        const ApiResult<bool> result = await(step.call());
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message.toStdString());
        EXPECT_EQ(received(step.method, step.path), 1);
    }
    EXPECT_EQ(cashier(cashierId)["status"], "OPEN");
}

} // namespace
