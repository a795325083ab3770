#pragma once

#include <vector>

namespace widgets {

// How wide a table's columns are drawn in the room a view has, from what each column asks:
// - `natural`: its whole heading on one line and its widest cell;
// - `compact`: its widest cell, with its heading wrapped at its widest word;
// - `floor`: the least it keeps, its texts then cut with "…" (buttons and pictures never shrink);
// - `fixed`: it keeps `natural` whatever the room.
struct ColumnNeed {
    int natural = 0;
    int compact = 0;
    int floor = 0;
    bool fixed = false;
};

// Natural widths when they fit. Otherwise headings wrap first: every column starts from compact
// and gets back, in proportion to what wrapping took from it, the room left. When even compact
// widths do not fit, the widest columns give way first: all are capped at the highest common
// width that fits, none below its floor. The widths returned never add up to more than `room`
// unless the floors and fixed columns do.
std::vector<int> fitColumnWidths(const std::vector<ColumnNeed>& columns, int room);

} // namespace widgets
