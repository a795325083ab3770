/*
 * Checks how fitColumnWidths shares a room among columns described by ColumnNeed values, each
 * giving a natural width, a width with the heading wrapped, a floor and whether the column is
 * fixed. Natural widths are kept whenever they fit, and a larger room leaves them as they are.
 * When they do not fit, headings wrap first and the room left over goes back in proportion to what
 * wrapping took. With less room still, the widest columns shrink to a common level down to their
 * floors while fixed columns keep their width.
 */
#include "app/widgets/column_fit.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

using widgets::ColumnNeed;
using widgets::fitColumnWidths;

// Total width of a result, compared with the room it had to fit into.
int sum(const std::vector<int>& widths) {
    return std::accumulate(widths.begin(), widths.end(), 0);
}

TEST(ColumnFitTest, NaturalWidthsWhenTheyFit) {
    // The naturals sum to 100 + 80 + 40 = 220, so a room of exactly 220, or any larger one, keeps
    // them unchanged.
    const std::vector<ColumnNeed> columns = {{100, 60, 56, false}, {80, 80, 56, false}, {40, 40, 40, true}};
    EXPECT_EQ(fitColumnWidths(columns, 220), (std::vector<int>{100, 80, 40}));
    EXPECT_EQ(fitColumnWidths(columns, 500), (std::vector<int>{100, 80, 40}));
}

TEST(ColumnFitTest, HeadingsWrapFirstAndGetBackTheRoomLeftInProportion) {
    // Wrapping takes 40 from the first column and 20 from the second; 30 of room is left.
    const std::vector<ColumnNeed> columns = {
        {140, 100, 56, false}, {120, 100, 56, false}, {40, 40, 40, true}};
    // The 30 left goes back in the 40:20 ratio that wrapping took, as 20 and 10, so the wrapped
    // 100 and 100 become 120 and 110.
    const std::vector<int> widths = fitColumnWidths(columns, 270);
    EXPECT_EQ(widths, (std::vector<int>{120, 110, 40}));
}

TEST(ColumnFitTest, TheWidestGiveWayFirstDownToTheirFloorsWhileFixedOnesKeepTheirWidth) {
    struct Case {
        const char* what;
        int room;
        std::vector<int> widths;
    };
    // A long name, a date, a short amount and a fixed column of buttons.
    const std::vector<ColumnNeed> columns = {
        {300, 300, 56, false}, {130, 130, 56, false}, {70, 70, 56, false}, {50, 50, 50, true}};
    // The fixed 50 leaves 400 at room 450, so the name alone drops by 100 to 200. At 350 there is
    // 300 left, and name and date meet at (300 - 70) / 2 = 115. 218 is exactly three floors of 56
    // plus 50.
    const Case cases[] = {
        {"only the name gives way", 450, {200, 130, 70, 50}},
        {"name and date at one level", 350, {115, 115, 70, 50}},
        {"all at their floors", 218, {56, 56, 56, 50}},
        {"less room than the floors", 100, {56, 56, 56, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<int> widths = fitColumnWidths(columns, c.room);
        EXPECT_EQ(widths, c.widths);
        // Below the floors the result overruns the room, so the fit check only applies when the
        // expected widths themselves fit.
        if (sum(c.widths) > c.room)
            continue;
        EXPECT_LE(sum(widths), c.room);
    }
}

} // namespace
