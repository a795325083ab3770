#pragma once

#include "core/backend/api_future.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace testsupport {

// Runs the event loop until the call has its answer and returns it; a call that never answers
// fails the test and gives an empty error.
template <class T> ApiResult<T> await(ApiFuture<T> future) {
    EXPECT_TRUE(waitUntil([&] { return future.isFinished(); }));
    return future.isFinished() ? *future.result() : ApiResult<T>(ApiError{});
}

} // namespace testsupport
