/*
 * Fills a 10 by 5 grid with shimmering bars on a white rounded background, spaced like the picker
 * table's rows. Each bar starts at 40 by 16 with a corner radius of 8 (half its height), then gets
 * an expanding width so it stretches across its column.
 */
#include "app/views/sales/picker_placeholder.h"

#include "app/widgets/loading_placeholder.h"

#include <QGridLayout>

namespace sales {
namespace {

constexpr int kRows = 10;
constexpr int kCells = 5;
constexpr int kBarHeight = 16;

} // namespace

PickerPlaceholder::PickerPlaceholder(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("pickerPlaceholder"));
    // The table's white, so the bars stand where the rows will.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#pickerPlaceholder { background: white; border-radius: 6px; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 8, 8);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(18);
    for (int row = 0; row < kRows; ++row) {
        for (int cell = 0; cell < kCells; ++cell) {
            auto* bar = new widgets::LoadingPlaceholder(QSize(40, kBarHeight), kBarHeight / 2);
            // Lifts the width cap so that the Expanding policy can widen the bar beyond its
            // initial 40.
            bar->setMaximumWidth(QWIDGETSIZE_MAX);
            bar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            grid->addWidget(bar, row, cell);
        }
    }
    // A stretch on the row after the last one keeps the bars at the top when the area is taller
    // than ten rows.
    grid->setRowStretch(kRows, 1);
}

} // namespace sales
