#include "core/backend/latest_request.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(LatestRequestTest, OnlyTheAnswerToTheLatestRequestIsHandled) {
    QObject screen;
    LatestRequest latest;
    std::vector<int> handled;
    const auto ask = [&](ApiFuture<int> call) {
        latest.then<int>(call, &screen,
                         [&](const ApiResult<int>& answer) { handled.push_back(answer.value()); });
    };

    // Asked twice: the older answer comes last and is dropped, as is one that comes first.
    ApiFuture<int> first, second;
    ask(first);
    ask(second);
    second.complete(2);
    first.complete(1);
    EXPECT_EQ(handled, std::vector<int>{2});

    ApiFuture<int> third, fourth;
    ask(third);
    ask(fourth);
    third.complete(3);
    fourth.complete(4);
    EXPECT_EQ(handled, (std::vector<int>{2, 4}));

    // An answer that arrives before the next request is made is the latest one.
    ApiFuture<int> fifth;
    ask(fifth);
    fifth.complete(5);
    EXPECT_EQ(handled, (std::vector<int>{2, 4, 5}));
}

} // namespace
