// What the window's close names while counter work goes on: only work still under way.
#include "core/controllers/counter_work.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Three works begin in order, two with the same label. current() follows the order they began in,
// not their labels: once the second "a venda" ends, the closing begun after the first sale is
// named, not that sale.
TEST(CounterWorkTest, NamesTheLatestWorkStillUnderWayAndTellsWhenAllHasEnded) {
    CounterWork& work = CounterWork::instance();
    QSignalSpy idle(&work, &CounterWork::idle);
    CounterWork::Token sale = work.begin(QStringLiteral("a venda"));
    CounterWork::Token closing = work.begin(QStringLiteral("o fechamento do caixa"));
    CounterWork::Token secondSale = work.begin(QStringLiteral("a venda"));
    EXPECT_EQ(work.current(), QStringLiteral("a venda"));

    secondSale.reset();
    EXPECT_EQ(work.current(), QStringLiteral("o fechamento do caixa"));
    // A copy of a token keeps its work under way.
    const CounterWork::Token copy = closing;
    closing.reset();
    EXPECT_EQ(work.current(), QStringLiteral("o fechamento do caixa"));

    // The first sale ending leaves the name as it was, since the closing, begun after it, is still
    // under way through its copy; idle is not emitted while any token lives.
    sale.reset();
    EXPECT_EQ(work.current(), QStringLiteral("o fechamento do caixa"));
    EXPECT_TRUE(work.busy());
    EXPECT_EQ(idle.count(), 0);
}

TEST(CounterWorkTest, IsIdleOnceTheLastTokenGoes) {
    CounterWork& work = CounterWork::instance();
    QSignalSpy idle(&work, &CounterWork::idle);
    {
        const CounterWork::Token first = work.begin(QStringLiteral("a venda"));
        const CounterWork::Token second = work.begin(QStringLiteral("o cupom fiscal"));
    }
    EXPECT_FALSE(work.busy());
    EXPECT_TRUE(work.current().isEmpty());
    // The idle signal comes once, when the last token goes, not once for each token.
    EXPECT_EQ(idle.count(), 1);
}

} // namespace
