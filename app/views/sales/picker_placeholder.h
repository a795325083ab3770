#pragma once

#include <QWidget>

namespace sales {

// What a picker's list shows while it loads: ten rows of five shimmering bars, each 16 high with
// round ends, filling its cell.
class PickerPlaceholder final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PickerPlaceholder)

public:
    explicit PickerPlaceholder(QWidget* parent = nullptr);
};

} // namespace sales
