#include "core/backend/search_cep.h"
#include "core/runtime/app_settings.h"
#include "support/endless_answer.h"
#include "support/print_qstring.h"
#include "support/small_answer_cap.h"
#include "support/wait_until.h"
#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>

namespace {

class SearchCepTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_server.start();
        AppSettings::setOverride(AppSetting::CepServiceUrl, QString::fromStdString(m_server.baseUrl()));
        SearchCep::setNotFoundNotice([this] { ++m_notices; });
    }
    void TearDown() override {
        SearchCep::setNotFoundNotice(nullptr);
        AppSettings::clearOverrides();
    }
    ApiResult<Json> lookUp(const QString& cep) {
        ApiFuture<Json> future = SearchCep::buscarCep(cep);
        EXPECT_TRUE(testsupport::waitUntil([&] { return future.isFinished(); }));
        return future.isFinished() ? *future.result() : ApiResult<Json>(ApiError{});
    }

    standin::BackendServer m_server;
    int m_notices = 0;
};

TEST_F(SearchCepTest, KnownCodeGivesTheAddressWithoutTheBackendHeaders) {
    const auto result = lookUp(QStringLiteral("01310-100"));
    ASSERT_TRUE(result.ok()) << result.error().message.toStdString();
    EXPECT_EQ(result.value()["logradouro"], "Avenida Paulista");
    EXPECT_EQ(result.value()["uf"], "SP");
    const auto log = m_server.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].target, "/ws/01310100/json/");
    for (const char* header : {"X-Origin", "X-Company-Id", "Authorization", "Content-Type"})
        EXPECT_FALSE(log[0].hasHeader(header)) << header;
    EXPECT_EQ(m_notices, 0);
}

TEST_F(SearchCepTest, UnknownCodeShowsTheNoticeAndCompletesWithNull) {
    const auto result = lookUp(QStringLiteral("99999-999"));
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(result.value().is_null());
    EXPECT_EQ(m_notices, 1);
}

TEST_F(SearchCepTest, MalformedCodeOrRefusalFailsWithoutANotice) {
    for (const char* cep : {"1234-567", "0131a-100", "01310-1000", "../../x/01310100", ""}) {
        const auto result = lookUp(QString::fromUtf8(cep));
        ASSERT_FALSE(result.ok()) << cep;
        EXPECT_EQ(result.error().kind, ApiError::Kind::Exception);
        EXPECT_EQ(result.error().message, SearchCep::kLookupFailed);
    }
    EXPECT_TRUE(m_server.requests().empty()) << "a malformed code is never sent";

    m_server.overrideRoute("GET", "/ws/01310100/json/", {500, "text/html", "<html>erro</html>", {}});
    const auto refused = lookUp(QStringLiteral("01310100"));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, SearchCep::kLookupFailed);
    EXPECT_EQ(m_notices, 0);
}

// An address larger than any is cut at the answer cap and said to be too large, not unreadable
// nor late: whether its length says so, or it has none and would never end, in chunks or until
// the connection closes. Qt's network thread stopped such an answer short of a cap of a megabyte
// now and then, each time until the deadline: a few answers of each kind show it.
TEST_F(SearchCepTest, AnAnswerPastTheCapIsTooLarge) {
    constexpr qint64 kCap = 1024 * 1024;
    const testsupport::SmallAnswerCap cap(kCap);
    // Far above what a megabyte takes on loopback, and below what lookUp waits.
    AppSettings::setOverride(AppSetting::RequestDeadlineMs, QStringLiteral("10000"));
    std::string body = R"({"logradouro":"Avenida Paulista"})";
    body.resize(static_cast<std::size_t>(kCap) + 1, ' ');
    m_server.overrideRoute("GET", "/ws/01310100/json/", {200, "application/json", body, {}});
    const testsupport::EndlessAnswer inChunks(testsupport::EndlessAnswer::Framing::Chunked);
    const testsupport::EndlessAnswer untilClosed(testsupport::EndlessAnswer::Framing::UntilClosed);
    const struct {
        const char* name;
        QString url;
        int answers;
    } cases[] = {
        {"a length past the cap", QString::fromStdString(m_server.baseUrl()), 1},
        {"endless in chunks", inChunks.url(), 3},
        {"endless without a length", untilClosed.url(), 3},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        AppSettings::setOverride(AppSetting::CepServiceUrl, each.url);
        for (int answer = 0; answer < each.answers; ++answer) {
            const auto result = lookUp(QStringLiteral("01310-100"));
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().kind, ApiError::Kind::TooLarge);
            EXPECT_EQ(result.error().reason(), QStringLiteral("resposta do servidor grande demais"));
        }
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return inChunks.hungUp() && untilClosed.hungUp(); }));
    EXPECT_EQ(m_notices, 0);
}

} // namespace
