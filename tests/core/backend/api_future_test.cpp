/*
 * Checks ApiFuture's delivery rules. A handler added to an already finished future runs later from
 * the event loop, not inside then(). A handler added before completion runs within complete(). A
 * second completion is ignored. A handler bound to a QObject context is discarded once that
 * context is destroyed.
 */
#include "core/backend/api_future.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(ApiFutureTest, HandlerRunsOnceFromTheEventLoopWhicheverComesFirst) {
    int calls = 0;
    // Completed before the handler is registered: delivered later, never inside then().
    ApiFuture<int> early = ApiFuture<int>::finished(7);
    early.then([&](const ApiResult<int>& result) {
        ++calls;
        EXPECT_EQ(result.value(), 7);
    });
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(testsupport::waitUntil([&] { return calls == 1; }));

    // Registered first, completed later (twice: the second completion is ignored).
    ApiFuture<int> late;
    late.then([&](const ApiResult<int>& result) {
        ++calls;
        EXPECT_EQ(result.error().message, QStringLiteral("falhou"));
    });
    ApiError error;
    error.message = QStringLiteral("falhou");
    late.complete(error);
    late.complete(3);
    // No events are processed between complete() and this check, so the handler registered
    // beforehand ran inside the first complete() and not again for the second.
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(late.result()->ok());
}

TEST(ApiFutureTest, HandlerIsDroppedWhenItsContextIsGone) {
    int calls = 0;
    auto context = std::make_unique<QObject>();
    ApiFuture<bool> future;
    future.then(context.get(), [&](const ApiResult<bool>&) { ++calls; });
    context.reset();
    future.complete(true);
    // Gives any queued delivery its chance to run, so zero calls shows the handler was dropped
    // rather than still pending.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls, 0);
}

} // namespace
