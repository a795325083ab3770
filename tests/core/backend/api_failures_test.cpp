// What the caller gets when the backend answers otherwise than expected, or not at all.

#include "api_fixture.h"
#include "core/records/sale_identity.h"

#include "core/runtime/app_settings.h"
#include "core/session/storage_service.h"
#include "core/text/json_document.h"
#include "support/endless_answer.h"
#include "support/packed_body.h"
#include "support/peak_memory.h"
#include "support/print_qstring.h"
#include "support/raw_peer.h"
#include "support/refusing_port.h"
#include "support/small_answer_cap.h"
#include "support/wait_until.h"

#include <chrono>

namespace {

using Kind = ApiError::Kind;

class ApiFailuresTest : public ApiFixture {
protected:
    void SetUp() override {
        ApiFixture::SetUp();
        signIn();
    }
    void answer(const char* method, const char* path, int status, std::string body,
                std::string contentType = "application/json") {
        // The route answers with the given status, content type and body. The fourth member is
        // left empty, so no delay is given.
        m_server.overrideRoute(method, path, {status, std::move(contentType), std::move(body), {}});
    }
};

// One row of the bad-answer table: the answer to plant on a route, the call that must fail on it,
// and the error expected. value is compared only for Kind::Value and message only when it is
// non-empty; reason is always compared.
struct FailureCase {
    const char* name;
    const char* method;
    const char* path;
    int status;
    const char* contentType;
    std::string body;
    std::function<ApiError()> call; // runs the operation, which must fail
    Kind kind;
    Json value; // for Kind::Value
    QString message;
    // The text reason() must give, which can differ from message: for example, a cashier-check 500
    // carries a fixed message but is told as an HTTP 500.
    QString reason; // what the operator is told
};

// Awaits the future and hands back its error. A success is itself reported as a test failure and
// yields a default ApiError, so the caller's checks fail too instead of reading an error that is
// not there.
template <class T> ApiError failureOf(ApiFuture<T> future) {
    const ApiResult<T> result = testsupport::await(std::move(future));
    EXPECT_FALSE(result.ok());
    return result.ok() ? ApiError{} : result.error();
}

TEST_F(ApiFailuresTest, EachKindOfBadAnswerGivesItsError) {
    // A sale with id 1000 and cashier 1 gives cancelSale what it needs to address
    // /private/v1/pos/1000.
    const Sale sale = Sale::fromJson(Json{{"id", 1000}, {"cashier", {{"id", 1}}}});
    // What the operator reads, and the log keeps, of a megabyte: a few lines.
    const std::string megabyte = QStringLiteral("Falha interna ").repeated(80 * 1024).toStdString();
    // "Falha interna " is 14 characters repeated 81,920 times, 1,146,880 in all. The message and
    // the reason keep its first 299 characters plus an ellipsis, 300 in all, while value holds the
    // whole text.
    const QString megabyteShown = QString::fromStdString(megabyte).left(299) + QStringLiteral("…");
    // The rows cover messages given as a string or as a list (joined with "; "), a status other
    // than the one the operation expects even when it is a success, bodies that are not JSON or
    // lack the expected members, and operations that report failure in other forms: a message
    // member, an error member, a fixed text, false, or an exception.
    const std::vector<FailureCase> cases = {
        {"wrong status, a megabyte of messages",
         "GET",
         "/private/v1/services/list",
         500,
         "application/json",
         Json{{"messages", megabyte}}.dump(),
         [] { return failureOf(ApiService::getServices()); },
         Kind::Value,
         megabyte,
         megabyteShown,
         megabyteShown},
        {"wrong status, messages as a list",
         "GET",
         "/private/v1/services/list",
         500,
         "application/json",
         R"({"messages":["Falha interna","Tente depois"]})",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Value,
         Json::array({"Falha interna", "Tente depois"}),
         {},
         QStringLiteral("Falha interna; Tente depois")},
        {"success status of another operation",
         "GET",
         "/private/v1/services/list",
         201,
         "application/json",
         R"({"content":[]})",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Type,
         {},
         {},
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"200 where 201 is expected",
         "POST",
         "/private/v1/cashiers",
         200,
         "application/json",
         R"({"messages":"ok"})",
         [] { return failureOf(ApiService::postNewCashier(50)); },
         Kind::Value,
         "ok",
         {},
         QStringLiteral("ok")},
        {"201 where 200 is expected",
         "POST",
         "/appointments",
         201,
         "application/json",
         R"({})",
         [] {
             // A half-hour slot, 10:00 to 10:30, on a fixed day.
             const QDateTime at(QDate(2024, 3, 6), QTime(10, 0));
             return failureOf(ApiService::postAppointment(2, {}, 1, 1, at, at.addSecs(1800)));
         },
         Kind::Type,
         {},
         {},
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"error body without messages",
         "GET",
         "/private/v1/channels/list",
         422,
         "application/json",
         R"({"error":"x"})",
         [] { return failureOf(ApiService::getChannels()); },
         Kind::Type,
         {},
         {},
         QStringLiteral("x")},
        {"success body that is not JSON",
         "GET",
         "/private/v1/services/list",
         200,
         "text/html",
         "<html>manutenção</html>",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Format,
         {},
         {},
         QStringLiteral("resposta do servidor ilegível")},
        {"error body that is not JSON",
         "GET",
         "/private/v1/services/list",
         502,
         "text/html",
         "<html>Bad gateway</html>",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Format,
         {},
         {},
         QStringLiteral("erro interno do servidor (HTTP 502)")},
        {"gateway that gave up waiting",
         "GET",
         "/private/v1/services/list",
         504,
         "text/html",
         "<html>504 Gateway Time-out</html>",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Format,
         {},
         {},
         QStringLiteral("o servidor não respondeu a tempo (HTTP 504)")},
        {"answer of another shape",
         "GET",
         "/materials",
         200,
         "application/json",
         R"({"content":[]})",
         [] { return failureOf(ApiService::getMymaterials()); },
         Kind::Type,
         {},
         {},
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"history answered with an object",
         "GET",
         "/appointments/1/history",
         200,
         "application/json",
         R"({"appointments":[]})",
         [] { return failureOf(ApiService::getHistoryAppointment(1)); },
         Kind::Type,
         {},
         {},
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"record of the wrong kind",
         "GET",
         "/private/v1/sales/1000",
         200,
         "application/json",
         R"({"content":{"id":1000,"cashier":{"id":1},"sale_items":[{"qty":1,"price":"1.00"}]}})",
         [] { return failureOf(ApiService::getSale(1000)); },
         Kind::Type,
         {},
         {},
         QStringLiteral("resposta do servidor em formato inesperado")},
        {"message rule",
         "POST",
         "/private/v1/nfces",
         422,
         "application/json",
         R"({"message":"Rejeição 539: duplicidade","messages":"não este"})",
         [] { return failureOf(ApiService::sendDanfe(1000)); },
         Kind::Value,
         "Rejeição 539: duplicidade",
         {},
         QStringLiteral("Rejeição 539: duplicidade")},
        {"error rule",
         "POST",
         "/auth/v1/authentications/forgot_password",
         404,
         "application/json",
         R"({"error":"E-mail não encontrado"})",
         [] { return failureOf(ApiService::forgetPassword(QStringLiteral("x@y.z"))); },
         Kind::Value,
         "E-mail não encontrado",
         {},
         QStringLiteral("E-mail não encontrado")},
        {"error rule without error",
         "POST",
         "/auth/v1/authentications/forgot_password",
         500,
         "text/plain",
         "boom",
         [] { return failureOf(ApiService::forgetPassword(QStringLiteral("x@y.z"))); },
         Kind::Value,
         "Unknown error occurred.",
         {},
         QStringLiteral("erro interno do servidor (HTTP 500)")},
        {"false rule",
         "DELETE",
         "/private/v1/pos/1000",
         422,
         "application/json",
         R"({"messages":"não"})",
         [sale] { return failureOf(ApiService::cancelSale(sale, QStringLiteral("motivo"))); },
         Kind::Value,
         false,
         {},
         QStringLiteral("não")},
        {"exception rule",
         "GET",
         "/private/v1/sales/1000",
         404,
         "application/json",
         R"({"messages":"Venda não encontrada"})",
         [] { return failureOf(ApiService::saleShow(1000)); },
         Kind::Exception,
         {},
         QStringLiteral("Venda não encontrada"),
         QStringLiteral("Venda não encontrada")},
        {"cashier check failure",
         "GET",
         "/private/v1/cashiers/check_cashier",
         500,
         "application/json",
         R"({})",
         [] { return failureOf(ApiService::checkCashier()); },
         Kind::Exception,
         {},
         QStringLiteral("Failed to load check cashiers"),
         QStringLiteral("erro interno do servidor (HTTP 500)")},
        {"declared ISO-8859-1 error body",
         "GET",
         "/private/v1/services/list",
         400,
         "application/json; charset=ISO-8859-1",
         "{\"messages\":\"Servi\xE7o indispon\xEDvel\"}",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Value,
         "Serviço indisponível",
         {},
         QStringLiteral("Serviço indisponível")},
        {"error body without charset is UTF-8",
         "GET",
         "/private/v1/services/list",
         400,
         "application/json",
         R"({"messages":"Serviço indisponível"})",
         [] { return failureOf(ApiService::getServices()); },
         Kind::Value,
         "Serviço indisponível",
         {},
         QStringLiteral("Serviço indisponível")},
    };
    // Each row first drops every override and then plants its own, so an answer set for an earlier
    // row cannot answer this row's call.
    for (const FailureCase& each : cases) {
        SCOPED_TRACE(each.name);
        m_server.clearOverrides();
        answer(each.method, each.path, each.status, each.body, each.contentType);
        const ApiError error = each.call();
        // The error's message is printed with a wrong kind, to show what was actually received.
        EXPECT_EQ(error.kind, each.kind) << error.message.toStdString();
        if (each.kind == Kind::Value) {
            EXPECT_EQ(error.value, each.value);
        }
        // Rows with an empty message leave it unchecked.
        if (!each.message.isEmpty()) {
            EXPECT_EQ(error.message, each.message);
        }
        // Example: a 502 HTML body is told as "erro interno do servidor (HTTP 502)", while a JSON
        // messages list is told as its items joined.
        EXPECT_EQ(error.reason(), each.reason);
    }
}

// A refused connection has no HTTP status, and it is marked neverSent. The request cannot have
// changed anything, so mayStillBeUnderWay is false.
TEST_F(ApiFailuresTest, ARefusedConnectionIsANetworkErrorOfARequestNeverSent) {
    const testsupport::RefusingPort refusing;
    // Port 0 would mean no port was reserved for refusing, and the URL below would point nowhere
    // useful.
    ASSERT_NE(refusing.port(), 0);
    // For this test, the backend URL is the loopback port that refuses connections.
    AppSettings::setOverride(AppSetting::BackendUrl,
                             QStringLiteral("http://127.0.0.1:%1").arg(refusing.port()));
    const ApiError error = failureOf(ApiService::getServices());
    EXPECT_EQ(error.kind, Kind::Network);
    EXPECT_EQ(error.status, 0);
    EXPECT_EQ(error.reason(), QStringLiteral("o servidor recusou a conexão"));
    EXPECT_TRUE(error.neverSent);
    EXPECT_FALSE(error.mayStillBeUnderWay());
}

// A connection closed before any answer, or before the body reaches its Content-Length, is a
// Network error with status 0, even when the status line read 500. The request did go out, so it
// may still be under way.
TEST_F(ApiFailuresTest, AnAnswerThatDoesNotArriveWholeIsNoAnswer) {
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Both cut answers declare 40 bytes and send fewer; "{\"content\":[]}" is 14 bytes.
    const Case cases[] = {
        {"dropped before any answer", {}},
        {"cut inside its body",
         "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 40\r\n\r\n{\"content\":[]}"},
        {"error status cut inside its body",
         "HTTP/1.1 500 Internal Server Error\r\nContent-Type: application/json\r\n"
         "Content-Length: 40\r\n\r\n{\"messages\":\"x\"}"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        testsupport::RawPeer peer(each.bytes);
        // Each case points the backend at its own peer, which sends that case's bytes.
        AppSettings::setOverride(AppSetting::BackendUrl, peer.url());
        const ApiError error = failureOf(ApiService::getChannels());
        EXPECT_EQ(error.kind, Kind::Network);
        EXPECT_EQ(error.status, 0);
        EXPECT_EQ(error.reason(), QStringLiteral("o servidor encerrou a conexão antes de responder"));
        EXPECT_TRUE(error.mayStillBeUnderWay());
    }
}

// Only an answer in the backend's own JSON below 500 shows that the backend has done with a change;
// a 5xx, or an answer without its JSON, may come from a front that answered in its place while the
// request was still on its way.
TEST_F(ApiFailuresTest, AChangeMayStillBeUnderWayUnlessTheBackendItselfAnsweredBelow500) {
    // Each row plants one answer to posting a sale and says whether the failed post may still have
    // made the sale.
    const struct {
        const char* name;
        int status;
        const char* contentType;
        const char* body;
        bool mayStillBeUnderWay;
    } cases[] = {
        {"refused in its words", 422, "application/json", R"({"messages":"Caixa fechado"})", false},
        {"its JSON of another shape", 201, "application/json", R"({"content":{}})", false},
        {"5xx in its words", 500, "application/json", R"({"messages":"Erro interno"})", true},
        {"load balancer", 502, "text/html", "<html>Bad Gateway</html>", true},
        {"unavailable", 503, "text/plain", "Service Unavailable", true},
        {"front's own timeout", 524, "text/html", "<html>A timeout occurred</html>", true},
        {"a web server's 404", 404, "text/html", "<html>Not Found</html>", true},
        {"an empty success", 201, "application/json", "", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Every row overrides the same route, so each one replaces the answer of the row before
        // without clearing.
        answer("POST", "/private/v1/pos", each.status, each.body, each.contentType);
        const ApiError error =
            failureOf(ApiService::postSales(std::nullopt, 10, 10, 0, 1, 1, Json::array(), Json::array()));
        // The status is kept even for HTML, plain-text and empty bodies, so a 524 stays
        // distinguishable from a 502.
        EXPECT_EQ(error.status, each.status);
        EXPECT_EQ(error.mayStillBeUnderWay(), each.mayStillBeUnderWay);
    }
}

TEST_F(ApiFailuresTest, TheDeadlineBoundsTheWholeExchange) {
    // A 300 ms deadline for the whole exchange.
    AppSettings::setOverride(AppSetting::RequestDeadlineMs, QStringLiteral("300"));
    struct Case {
        const char* name;
        standin::RouteOverride answer;
    };
    // 14 bytes of JSON padded with 200 spaces, 214 in all. At one byte every 50 ms that takes
    // about 10.7 s, far past the deadline.
    const std::string answer = R"({"content":[]})" + std::string(200, ' ');
    const Case cases[] = {
        {"silent", {200, "application/json", answer, std::chrono::seconds(3), {}}},
        // Each byte restarts a per-transfer time-out; only a deadline ends this one.
        {"one byte every 50 ms", {200, "application/json", answer, {}, std::chrono::milliseconds(50)}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // The silent case waits 3 s before answering; the trickled one never lets the per-transfer
        // time-out fire. Only the deadline can end either one before 3 s.
        m_server.overrideRoute("GET", "/private/v1/channels/list", each.answer);
        const auto started = std::chrono::steady_clock::now();
        const ApiError error = failureOf(ApiService::getChannels());
        EXPECT_EQ(error.kind, Kind::Timeout);
        // A request ended by its deadline may already have reached the server.
        EXPECT_TRUE(error.mayStillBeUnderWay());
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    }
}

// What a handler holds (work that keeps the window open, a screen's state) goes with the request,
// not with its deadline.
TEST_F(ApiFailuresTest, AnEndedRequestLetsGoOfItsHandlerLongBeforeItsDeadline) {
    // A ten-minute deadline (600,000 ms), so the release seen below can only come from the request
    // ending, not from its deadline.
    AppSettings::setOverride(AppSetting::RequestDeadlineMs, QString::number(10 * 60 * 1000));
    // Once moved into the handler, the shared_ptr's only owner is the handler, so watched expires
    // exactly when the handler is destroyed.
    auto held = std::make_shared<int>(0);
    const std::weak_ptr<int> watched = held;
    bool answered = false;
    ApiService::getChannels().then(
        [held = std::move(held), &answered](const ApiResult<QList<Channel>>&) { answered = true; });
    // The test waits for the answer first and then, separately, for the release, which may come
    // after the handler has run.
    ASSERT_TRUE(testsupport::waitUntil([&] { return answered; }));
    EXPECT_TRUE(testsupport::waitUntil([&] { return watched.expired(); }));
}

// `levels` arrays, each inside the one before, around `inner`.
std::string nestedArrays(int levels, const std::string& inner = {}) {
    // For example, nestedArrays(2, "x") gives "[[x]]".
    return std::string(static_cast<std::size_t>(levels), '[') + inner +
           std::string(static_cast<std::size_t>(levels), ']');
}

// A document nested deeper than any answer is a bad answer, told like one that is not JSON,
// before anything copies or prints it; one at the limit is read as usual. The deepest comes from
// a refused sign-in whose error member, copied for the failure, used to overflow the stack.
TEST_F(ApiFailuresTest, AnswersNestedDeeperThanAnyRealOneAreBadAnswers) {
    const auto signin = [] {
        return failureOf(ApiService::signin(QStringLiteral("a@b.c"), QStringLiteral("x")));
    };
    const auto channels = [] { return failureOf(ApiService::getChannels()); };
    // "1" wrapped kMaxJsonDepth times in {"a":…} is kMaxJsonDepth objects deep. Placed under
    // "content" inside the outer object, it is one level past the limit.
    std::string objects = "1";
    for (int level = 0; level < kMaxJsonDepth; ++level) // with "content": one past the limit
        objects = R"({"a":)" + objects + "}";
    struct Case {
        const char* name;
        const char* method;
        const char* path;
        int status;
        std::string body;
        std::function<ApiError()> call;
        Kind kind;
    };
    // An error body with messages nested kMaxJsonDepth - 1 deep is exactly at the limit and reads
    // as a Value. One level more, or 200,000 levels, is a Format error. A list at the limit parses
    // but is no channel list, hence Type.
    const Case cases[] = {
        {"refused sign-in at the limit", "POST", "/auth/v1/signin", 401,
         R"({"messages":)" + nestedArrays(kMaxJsonDepth - 1, R"("Senha inválida")") + "}", signin,
         Kind::Value},
        {"refused sign-in one level past it", "POST", "/auth/v1/signin", 401,
         R"({"messages":)" + nestedArrays(kMaxJsonDepth) + "}", signin, Kind::Format},
        {"refused sign-in 200,000 levels deep", "POST", "/auth/v1/signin", 401,
         R"({"messages":)" + nestedArrays(200000) + "}", signin, Kind::Format},
        {"list at the limit", "GET", "/private/v1/channels/list", 200,
         R"({"content":)" + nestedArrays(kMaxJsonDepth - 1) + "}", channels, Kind::Type},
        {"list of objects one level past it", "GET", "/private/v1/channels/list", 200,
         R"({"content":)" + objects + "}", channels, Kind::Format},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        m_server.clearOverrides();
        answer(each.method, each.path, each.status, each.body);
        const ApiError error = each.call();
        EXPECT_EQ(error.kind, each.kind) << error.message.toStdString();
        // The status is kept even when the body is refused for its depth.
        EXPECT_EQ(error.status, each.status);
        // A Format error from depth reads like a body that is not JSON and keeps no value, so
        // nothing of the deep document is copied into the error.
        if (each.kind == Kind::Format) {
            EXPECT_EQ(error.message, QStringLiteral("A resposta do servidor não é JSON"));
            EXPECT_TRUE(error.value.is_null());
        }
    }
}

TEST_F(ApiFailuresTest, AnswersAboveTheCapAreBadAnswers) {
    // For this test, the cap is lowered to cap.kBytes.
    const testsupport::SmallAnswerCap cap;
    // The 14-byte JSON is padded with trailing spaces to exactly `size` bytes, so it stays valid
    // JSON at any size of at least 14.
    const auto padded = [](qint64 size) {
        std::string body = R"({"content":[]})";
        body.resize(static_cast<std::size_t>(size), ' ');
        return body;
    };
    answer("GET", "/private/v1/channels/list", 200, padded(cap.kBytes));
    // A body of exactly cap.kBytes is still read.
    EXPECT_TRUE(await(ApiService::getChannels()).ok());

    // One byte over the cap is refused as TooLarge, with status 0.
    answer("GET", "/private/v1/channels/list", 200, padded(cap.kBytes + 1));
    const ApiError declared = failureOf(ApiService::getChannels());
    EXPECT_EQ(declared.kind, Kind::TooLarge);
    EXPECT_EQ(declared.status, 0);
    EXPECT_EQ(declared.reason(), QStringLiteral("resposta do servidor grande demais"));
}

TEST_F(ApiFailuresTest, AnEndlessAnswerIsCutAtTheCap) {
    const testsupport::SmallAnswerCap cap;
    testsupport::EndlessAnswer endless;
    // The backend is a server that keeps sending one answer without end.
    AppSettings::setOverride(AppSetting::BackendUrl, endless.url());
    const ApiError error = failureOf(ApiService::getChannels());
    // TooLarge, not Timeout: the cap ended an answer that would never end, and the client hung up
    // rather than reading on. (How many bytes the server managed to queue by then depends on how
    // loaded the machine is, so it is not counted.)
    EXPECT_EQ(error.kind, Kind::TooLarge);
    // The client must also close the connection, not merely stop waiting for it.
    EXPECT_TRUE(testsupport::waitUntil([&] { return endless.hungUp(); }));
}

// A packed answer counts as what it unpacks to, measured as it unpacks: a product look-up answered
// with a megabyte that would unpack into a gibibyte is refused as too large at the cap as shipped,
// well within the deadline, having held little more than the cap. Left to Qt, it was unpacked
// whole first: gigabytes, and the refusal past the deadline.
TEST_F(ApiFailuresTest, APackedAnswerIsMeasuredAsItUnpacks) {
    using testsupport::Packing;
    // 1024 MiB of zeros, gzip-packed, sent with Content-Length framing.
    const testsupport::RawPeer peer(
        testsupport::packedAnswer(Packing::Gzip, testsupport::packedZeros(Packing::Gzip, 1024 /* MiB */),
                                  testsupport::Framing::Length));
    AppSettings::setOverride(AppSetting::BackendUrl, peer.url());
    // Memory is watched from just before the call, so the growth counts this request alone.
    const testsupport::PeakMemory memory;
    const auto started = std::chrono::steady_clock::now();
    const ApiError error = failureOf(ApiService::getProductBarCode(7891000100103));
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_EQ(error.kind, Kind::TooLarge);
    EXPECT_LT(took, AppSettings::requestDeadline());
    // The bound comes from the answer cap, not from the unpacked size, so unpacking must stop at
    // the cap.
    EXPECT_LT(memory.growth(), testsupport::memoryToRefuseAt(AppSettings::answerCap()));
    // The time taken and the peak growth are recorded with the test result.
    RecordProperty("milliseconds",
                   static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(took).count()));
    RecordProperty("peakGrowthKiB", static_cast<int>(memory.growth() / 1024));
}

// A packed answer reads as what it unpacks to, however the server packed and framed it, gzip of
// several members included. One whose packing is broken, stops short of its end or goes on past it
// with bytes that begin no member, did not arrive as it was sent: the change of a request that
// changes data may have been made all the same.
TEST_F(ApiFailuresTest, APackedAnswerReadsUnpackedUnlessItsPackingIsBroken) {
    using testsupport::Framing;
    using testsupport::Packing;
    // The only readable answer: one channel named "Balcão".
    const QByteArray list = R"({"content":[{"id":7,"name":"Balcão"}]})";
    const QByteArray gzip = testsupport::packed(Packing::Gzip, list);
    const struct {
        const char* name;
        QByteArray answer;
        bool readable;
    } cases[] = {
        {"gzip", testsupport::packedAnswer(Packing::Gzip, gzip, Framing::Length), true},
        {"gzip in chunks", testsupport::packedAnswer(Packing::Gzip, gzip, Framing::Chunked), true},
        {"gzip of two members",
         testsupport::packedAnswer(Packing::Gzip,
                                   testsupport::packed(Packing::Gzip, list.left(20)) +
                                       testsupport::packed(Packing::Gzip, list.mid(20)),
                                   Framing::Chunked),
         true},
        {"deflate",
         testsupport::packedAnswer(Packing::Deflate, testsupport::packed(Packing::Deflate, list),
                                   Framing::Length),
         true},
        {"bare deflate",
         testsupport::packedAnswer(Packing::BareDeflate, testsupport::packed(Packing::BareDeflate, list),
                                   Framing::Length),
         true},
        {"gzip cut inside its stream",
         testsupport::packedAnswer(Packing::Gzip, gzip.left(gzip.size() - 8), Framing::Length), false},
        {"gzip with bytes after its member",
         testsupport::packedAnswer(Packing::Gzip, gzip + "<html>", Framing::Length), false},
        {"gzip cut inside its second member",
         testsupport::packedAnswer(Packing::Gzip, gzip + gzip.left(12), Framing::Length), false},
        {"said to be gzip, not packed", testsupport::packedAnswer(Packing::Gzip, list, Framing::Length),
         false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case serves its exact bytes from a new peer.
        const testsupport::RawPeer peer(each.answer);
        AppSettings::setOverride(AppSetting::BackendUrl, peer.url());
        const ApiResult<QList<Channel>> result = testsupport::await(ApiService::getChannels());
        if (each.readable) {
            ASSERT_TRUE(result.ok()) << result.error().reason().toStdString();
            ASSERT_EQ(result.value().size(), 1);
            EXPECT_EQ(result.value().at(0).name, QStringLiteral("Balcão"));
            continue;
        }
        // Broken packing is a Network error told as "corrompida", and the request may still have
        // taken effect.
        ASSERT_FALSE(result.ok());
        EXPECT_EQ(result.error().kind, Kind::Network);
        EXPECT_EQ(result.error().reason(), QStringLiteral("resposta do servidor corrompida"));
        EXPECT_TRUE(result.error().mayStillBeUnderWay());
    }
}

// Answers that mean "nothing" rather than "failed" come back as successful results.
TEST_F(ApiFailuresTest, AnswersThatMeanNothingFailedAreResults) {
    // No open cashier: the backend's own 404, or a 200 with a null content.
    for (const auto& [status, body] :
         {std::pair{404, R"({"messages":"Nenhum caixa aberto"})"}, {200, R"({"content":null})"}}) {
        // A backend 404 in its own JSON and a 200 with null content both yield one record whose id
        // is kNoOpenCashier.
        answer("GET", "/private/v1/cashiers/check_cashier", status, body);
        const auto result = await(ApiService::checkCashier());
        ASSERT_TRUE(result.ok()) << status;
        EXPECT_EQ(result.value().at(0).id, CheckCashier::kNoOpenCashier);
    }
    // An empty list, and a success body read as UTF-8 whatever charset it declares.
    answer("GET", "/private/v1/channels/list", 200, R"({"content":[]})");
    EXPECT_TRUE(await(ApiService::getChannels()).value().isEmpty());
    // The declared ISO-8859-1 is ignored for a success body, which is read as UTF-8. Error bodies
    // in the first table honour the declared charset.
    answer("GET", "/private/v1/services/list", 200, R"({"content":[{"id":1,"name":"Depilação"}]})",
           "application/json; charset=ISO-8859-1");
    EXPECT_EQ(await(ApiService::getServices()).value().at(0).name, QStringLiteral("Depilação"));
    // A new entry's answer is read for its id alone: one that does not carry it is a success.
    for (const char* body : {"", "<html>Criado</html>", R"({"content":null})", R"({"content":{"id":"7"}})",
                             R"({"content":{"id":7.5}})"}) {
        // A 201 counts as success with no id when the body is empty, HTML, null content, a string
        // id or a fractional id; only an integer id would be returned.
        answer("POST", "/private/v1/entries", 201, body);
        const auto posted = await(ApiService::postEntries(1, QString(), 20, QStringLiteral("D")));
        ASSERT_TRUE(posted.ok()) << body;
        EXPECT_EQ(posted.value(), std::nullopt) << body;
    }
}

// A 200 from the cashier check must carry an integer id in an object under content. An empty body,
// a string id, a missing id or a list are Type errors.
TEST_F(ApiFailuresTest, ACheckAnswerThatNamesNoCashierIsNoAnswer) {
    const char* const bodies[] = {
        R"({})",
        R"({"content":{"id":"12","start_amount":"100.00"}})",
        R"({"content":{"start_amount":"100.00"}})",
        R"({"content":[]})",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        answer("GET", "/private/v1/cashiers/check_cashier", 200, body);
        const ApiError error = failureOf(ApiService::checkCashier());
        EXPECT_EQ(error.kind, Kind::Type);
        EXPECT_EQ(error.reason(), QStringLiteral("resposta do servidor em formato inesperado"));
    }
}

// A 404 that is not the backend's own "no cashier" answer comes from whatever stands in front of it
// (a proxy, a web server, a route it does not know) and says nothing of the cashier.
TEST_F(ApiFailuresTest, ACheckNotFoundThatIsNotTheBackendsOwnAnswerFails) {
    // A 404 from the cashier check that is not the backend's "no cashier" answer is an Exception.
    // A JSON messages member is told as written; anything else gets the generic not-found reason.
    struct Case {
        const char* body;
        const char* contentType;
        const char* reason;
    };
    const Case cases[] = {
        {"Not Found", "text/plain", "endereço não encontrado no servidor (HTTP 404)"},
        {"<html><body><h1>404 Not Found</h1></body></html>", "text/html",
         "endereço não encontrado no servidor (HTTP 404)"},
        {"", "", "endereço não encontrado no servidor (HTTP 404)"},
        {R"({"messages":"Rota não encontrada"})", "application/json", "Rota não encontrada"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.body);
        answer("GET", "/private/v1/cashiers/check_cashier", 404, each.body, each.contentType);
        const ApiError error = failureOf(ApiService::checkCashier());
        EXPECT_EQ(error.kind, Kind::Exception);
        EXPECT_EQ(error.status, 404);
        EXPECT_EQ(error.reason(), QString::fromUtf8(each.reason));
    }
}

TEST_F(ApiFailuresTest, RecordsWithoutTheirIdAreLeftOutOfAList) {
    // Records whose id is null or missing are dropped, so only the one with id 4 is left.
    answer("GET", "/private/v1/services/list", 200,
           R"({"content":[{"id":null,"name":null},{"id":4,"name":"Corte"},{"name":"Barba"}]})");
    const auto services = await(ApiService::getServices());
    ASSERT_TRUE(services.ok());
    ASSERT_EQ(services.value().size(), 1);
    EXPECT_EQ(services.value().at(0).id, 4);

    // Two records without ids give an empty list, not a failure.
    answer("GET", "/private/v1/payment_methods/list", 200, R"({"content":[{},{}]})");
    const auto methods = await(ApiService::getPayment());
    ASSERT_TRUE(methods.ok());
    EXPECT_TRUE(methods.value().isEmpty());
}

TEST_F(ApiFailuresTest, FailedWritesLeaveTheStoreAsItWas) {
    // The sale post is answered with a 200 on which it must fail.
    answer("POST", "/private/v1/pos", 200, R"({"content":{"id":5}})");
    failureOf(ApiService::postSales(std::nullopt, 1, 1, 0, 1, 1, Json::array(), Json::array()));

    // The token is read after the failed sale and before the company change, so only the change's
    // effect is compared.
    const store::StoreValue token = stored(StorageService::kAuthToken);
    answer("POST", "/private/v1/users/change_company", 200, R"({"content":"novo"})");
    failureOf(ApiService::postChangeCompany(2));
    // The failed company change leaves the stored token exactly as it was.
    EXPECT_EQ(stored(StorageService::kAuthToken), token);
}

} // namespace
