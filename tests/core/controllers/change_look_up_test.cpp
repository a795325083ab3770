// What a change whose answer did not confirm it is taken for: by its request's failure alone, or by
// one or two look-ups of the backend, the second after a pause as long as the request deadline.

#include "core/controllers/change_look_up.h"
#include "core/runtime/app_settings.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace {

using namespace std::chrono_literals;
using Kind = ApiError::Kind;

// What a look-up answers: 1 the change is there, 0 it is not, 2 it cannot tell; or a failure.
constexpr int kThere = 1;
constexpr int kMissing = 0;
constexpr int kUnclear = 2;
const QString kTwoAlike = QStringLiteral("há duas iguais");

ApiError failureOf(Kind kind, int status = 0, const QString& backendMessage = {}, bool jsonAnswer = false) {
    ApiError error;
    error.kind = kind;
    error.status = status;
    error.backendMessage = backendMessage;
    error.jsonAnswer = jsonAnswer;
    return error;
}

ApiError neverSent() {
    ApiError error = failureOf(Kind::Network);
    error.neverSent = true;
    return error;
}

const ApiError kLookUpFailed = failureOf(Kind::Format, 500);

Sighting judge(int answer) {
    if (answer == kThere)
        return Sighting::found();
    return answer == kUnclear ? Sighting::cannotTell(kTwoAlike) : Sighting::notFound();
}

class ChangeLookUpTest : public ::testing::Test {
protected:
    ChangeLookUpTest() { AppSettings::setOverride(AppSetting::RequestDeadlineMs, QStringLiteral("250")); }
    ~ChangeLookUpTest() override { AppSettings::clearOverrides(); }

    // Settles a change failed with `failure` whose look-ups answer `answers` in turn; the outcome
    // lands in m_checked, the look-ups made in m_looks.
    void settle(const ApiError& failure, const std::vector<ApiResult<int>>& answers) {
        m_checked.reset();
        m_looks = 0;
        lookUpChange<int>(
            failure,
            [this, answers] {
                const ApiResult<int> answer = answers.at(m_looks++);
                return ApiFuture<int>::finished(answer);
            },
            judge, [this](const CheckedChange<int>& checked) { m_checked = checked; });
    }

    testsupport::ManualScheduler m_scheduler;
    std::optional<CheckedChange<int>> m_checked;
    std::size_t m_looks = 0;
};

TEST_F(ChangeLookUpTest, TheFailureTellsOrTheBackendIsAskedOnceOrTwiceAfterAPause) {
    struct Case {
        const char* name;
        ApiError failure;
        std::vector<ApiResult<int>> answers;
        ChangeOutcome outcome;
        QString whyUnknown;
        bool afterThePause; // the outcome comes only once the pause has run out
    };
    const QString stillUnderWay = QStringLiteral("o servidor ainda pode estar processando o pedido");
    const ApiError timedOut = failureOf(Kind::Timeout);
    // The backend's own JSON, of another shape than the change's answer.
    const ApiError serverError = failureOf(Kind::Type, 201, {}, true);
    const Case cases[] = {
        {"refused",
         failureOf(Kind::Value, 422, QStringLiteral("Caixa fechado"), true),
         {},
         ChangeOutcome::NotMade},
        {"never sent", neverSent(), {}, ChangeOutcome::NotMade},
        {"answered unclearly, missing", serverError, {kMissing}, ChangeOutcome::NotMade},
        {"answered unclearly, there", serverError, {kThere}, ChangeOutcome::Made},
        {"answered unclearly, look-up failed",
         serverError,
         {kLookUpFailed},
         ChangeOutcome::Unknown,
         kLookUpFailed.reason()},
        {"answered unclearly, cannot tell", serverError, {kUnclear}, ChangeOutcome::Unknown, kTwoAlike},
        {"timed out, there at once", timedOut, {kThere}, ChangeOutcome::Made},
        {"timed out, there after the pause", timedOut, {kMissing, kThere}, ChangeOutcome::Made, {}, true},
        {"timed out, still missing",
         timedOut,
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        {"timed out, second look-up failed",
         timedOut,
         {kMissing, kLookUpFailed},
         ChangeOutcome::Unknown,
         kLookUpFailed.reason(),
         true},
        {"timed out, cannot tell", timedOut, {kUnclear}, ChangeOutcome::Unknown, kTwoAlike},
        {"connection dropped, still missing",
         failureOf(Kind::Network),
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        {"gateway gave up waiting, still missing",
         failureOf(Kind::Format, 504),
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        // A 5xx, even in the backend's own words, or an answer without its JSON, may come from a
        // front that answered at once while the request was still on its way to the backend.
        {"5xx in the backend's words, there after the pause",
         failureOf(Kind::Value, 500, QStringLiteral("Erro interno"), true),
         {kMissing, kThere},
         ChangeOutcome::Made,
         {},
         true},
        {"load balancer's 502, still missing",
         failureOf(Kind::Format, 502),
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        {"front's 524, there after the pause",
         failureOf(Kind::Format, 524),
         {kMissing, kThere},
         ChangeOutcome::Made,
         {},
         true},
        {"a 4xx without the backend's JSON, still missing",
         failureOf(Kind::Format, 404),
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        {"an empty success, still missing",
         failureOf(Kind::Format, 201),
         {kMissing, kMissing},
         ChangeOutcome::Unknown,
         stillUnderWay,
         true},
        {"an oversized answer, there after the pause",
         failureOf(Kind::TooLarge),
         {kMissing, kThere},
         ChangeOutcome::Made,
         {},
         true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        settle(each.failure, each.answers);
        if (each.afterThePause) {
            // The first answer weighed, the pause runs.
            ASSERT_TRUE(testsupport::waitUntilEventLoopIdle());
            EXPECT_EQ(m_looks, 1u);
            m_scheduler.advance(249ms);
            ASSERT_TRUE(testsupport::waitUntilEventLoopIdle());
            EXPECT_FALSE(m_checked.has_value());
            EXPECT_EQ(m_looks, 1u);
            m_scheduler.advance(1ms);
        }
        ASSERT_TRUE(testsupport::waitUntil([&] { return m_checked.has_value(); }));
        EXPECT_EQ(m_checked->outcome, each.outcome);
        EXPECT_EQ(m_checked->whyUnknown, each.whyUnknown);
        EXPECT_EQ(m_checked->seen,
                  each.outcome == ChangeOutcome::Made ? std::optional<int>(kThere) : std::nullopt);
        EXPECT_EQ(m_looks, each.answers.size());
    }
}

} // namespace
