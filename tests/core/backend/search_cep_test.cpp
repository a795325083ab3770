#include "core/backend/search_cep.h"
#include "core/runtime/app_settings.h"
#include "support/endless_answer.h"
#include "support/packed_body.h"
#include "support/peak_memory.h"
#include "support/print_qstring.h"
#include "support/raw_peer.h"
#include "support/small_answer_cap.h"
#include "support/wait_until.h"
#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>

#include <chrono>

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
// the connection closes, or it comes packed and would unpack into a gibibyte, or into more than
// the cap only once its gzip members are put together. Qt's network thread
// stopped such an answer short of a cap of a megabyte now and then, each time until the deadline:
// a few answers of each kind show it. A packed answer is measured as it unpacks, under the cap as
// shipped, so the memory it takes stays near the cap: left to Qt, it was unpacked whole, and
// refused only once the gibibyte was there, past the deadline.
TEST_F(SearchCepTest, AnAnswerPastTheCapIsTooLarge) {
    using testsupport::Framing;
    using testsupport::Packing;
    constexpr qint64 kSmallCap = 1024 * 1024;
    const qint64 shippedCap = AppSettings::answerCap();
    // Far above what the cap takes on loopback, and below what lookUp waits.
    constexpr auto kDeadline = std::chrono::seconds(10);
    AppSettings::setOverride(AppSetting::RequestDeadlineMs,
                             QString::number(std::chrono::milliseconds(kDeadline).count()));
    std::string body = R"({"logradouro":"Avenida Paulista"})";
    body.resize(static_cast<std::size_t>(kSmallCap) + 1, ' ');
    m_server.overrideRoute("GET", "/ws/01310100/json/", {200, "application/json", body, {}});
    const testsupport::EndlessAnswer inChunks(testsupport::EndlessAnswer::Framing::Chunked);
    const testsupport::EndlessAnswer untilClosed(testsupport::EndlessAnswer::Framing::UntilClosed);
    constexpr int kGibibyte = 1024; // in mebibytes
    const auto packedPeer = [](Packing packing, Framing framing) {
        return testsupport::RawPeer(
            testsupport::packedAnswer(packing, testsupport::packedZeros(packing, kGibibyte), framing));
    };
    const auto gzip = packedPeer(Packing::Gzip, Framing::Length);
    const auto deflate = packedPeer(Packing::Deflate, Framing::Length);
    const auto gzipInChunks = packedPeer(Packing::Gzip, Framing::Chunked);
    // Each member unpacks to the cap, no more; the two together are past it.
    const QByteArray member =
        testsupport::packedZeros(Packing::Gzip, static_cast<int>(kSmallCap / (1024 * 1024)));
    const testsupport::RawPeer twoMembers(
        testsupport::packedAnswer(Packing::Gzip, member + member, Framing::Length));
    const struct {
        const char* name;
        QString url;
        qint64 cap;
        int answers;
    } cases[] = {
        {"a length past the cap", QString::fromStdString(m_server.baseUrl()), kSmallCap, 1},
        {"endless in chunks", inChunks.url(), kSmallCap, 3},
        {"endless without a length", untilClosed.url(), kSmallCap, 3},
        {"gzip with a length", gzip.url(), shippedCap, 1},
        {"deflate with a length", deflate.url(), shippedCap, 1},
        {"gzip in chunks", gzipInChunks.url(), shippedCap, 1},
        {"two gzip members", twoMembers.url(), kSmallCap, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        AppSettings::setOverride(AppSetting::CepServiceUrl, each.url);
        const testsupport::SmallAnswerCap cap(each.cap);
        for (int answer = 0; answer < each.answers; ++answer) {
            const testsupport::PeakMemory memory;
            const auto started = std::chrono::steady_clock::now();
            const auto result = lookUp(QStringLiteral("01310-100"));
            EXPECT_LT(std::chrono::steady_clock::now() - started, kDeadline);
            EXPECT_LT(memory.growth(), testsupport::memoryToRefuseAt(each.cap));
            ASSERT_FALSE(result.ok());
            EXPECT_EQ(result.error().kind, ApiError::Kind::TooLarge);
            EXPECT_EQ(result.error().reason(), QStringLiteral("resposta do servidor grande demais"));
        }
    }
    EXPECT_TRUE(testsupport::waitUntil([&] { return inChunks.hungUp() && untilClosed.hungUp(); }));
    EXPECT_EQ(m_notices, 0);
}

} // namespace
