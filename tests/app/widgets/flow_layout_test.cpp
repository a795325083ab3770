/*
 * Checks that FlowLayout places items left to right with the gap passed to it and starts a new row
 * only when the next item would pass the right edge. For each width, heightForWidth must agree
 * with where setGeometry actually puts three 100 by 50 items.
 */
#include "app/widgets/flow_layout.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

struct FlowCase {
    int width;
    std::vector<QPoint> positions;
    int height;
};

TEST(FlowLayoutTest, ItemsWrapWhenTheNextOneWouldPassTheRightEdge) {
    // With a gap of 8, three items span 100+8+100+8+100 = 316, so at 315 the third drops to y =
    // 50+8 = 58 and the height becomes 108. At 60, each item takes a row, ending at 116+50 = 166.
    const FlowCase cases[] = {
        {400, {{0, 0}, {108, 0}, {216, 0}}, 50},
        {316, {{0, 0}, {108, 0}, {216, 0}}, 50}, // the last one ends exactly at the edge
        {315, {{0, 0}, {108, 0}, {0, 58}}, 108},
        {60, {{0, 0}, {0, 58}, {0, 116}}, 166}, // an item wider than the room still gets a row
    };
    for (const FlowCase& each : cases) {
        QWidget container;
        auto* flow = new widgets::FlowLayout(&container, 8);
        std::vector<QWidget*> items;
        for (int i = 0; i < 3; ++i) {
            auto* item = new QWidget;
            item->setFixedSize(100, 50);
            flow->addWidget(item);
            items.push_back(item);
        }
        EXPECT_EQ(flow->heightForWidth(each.width), each.height) << each.width;
        flow->setGeometry(QRect(0, 0, each.width, each.height));
        for (std::size_t i = 0; i < items.size(); ++i)
            EXPECT_EQ(items[i]->pos(), each.positions[i]) << each.width << " item " << i;
    }
}

} // namespace
