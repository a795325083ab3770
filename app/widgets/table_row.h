#pragma once

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

class QWidget;

namespace widgets {

// A button inside a table cell. Tests find it by its object name, so the screen that builds the
// row gives each button a name unique in the window (for example "viewSale17").
// With a `text` it is an outlined text button of `size` (widened to fit its label) with its label
// and border in `ink`; otherwise an icon button.
struct CellButton {
    QString objectName;
    QIcon icon;
    QString toolTip;
    std::function<void()> clicked;
    QString text;
    QColor ink;
    QSize size;
};

// One cell of a PaginatedTable, as plain data; the table draws it.
//  - Text: `text` in `color` (the table's text colour when invalid), then `icons` after it.
//  - Badge: `text` in white on a small rounded plate filled with `color`; nothing when `text`
//    is empty.
//  - Marker: a 6-wide bar with a 2-wide left edge in `color` fading to white (a status mark);
//    nothing when `color` is invalid or transparent.
// `buttons`, when present, are placed after the drawn content and take clicks.
// `leading`, when set, makes a widget (a picture) each time the cell's page is shown; it stands at
// the cell's start, `leadingWidth` wide, and the drawn content follows it after a gap.
// `clicked`, when set, runs on a click on the cell (a text that opens something).
struct TableCell {
    enum class Kind { Text, Badge, Marker };

    Kind kind = Kind::Text;
    QString text;
    QColor color;
    bool bold = false;
    int pixelSize = 0; // 0: the table's font size
    std::vector<QIcon> icons;
    std::vector<CellButton> buttons;
    std::function<QWidget*()> leading;
    int leadingWidth = 0;
    std::function<void()> clicked;

    static TableCell plain(QString text, QColor color = {}) {
        TableCell cell;
        cell.text = std::move(text);
        cell.color = color;
        return cell;
    }
    static TableCell badge(QString text, QColor fill) {
        TableCell cell = plain(std::move(text), fill);
        cell.kind = Kind::Badge;
        return cell;
    }
    static TableCell marker(QColor color) {
        TableCell cell;
        cell.kind = Kind::Marker;
        cell.color = color;
        return cell;
    }
    static TableCell withButtons(std::vector<CellButton> buttons) {
        TableCell cell;
        cell.buttons = std::move(buttons);
        return cell;
    }
};

// One row: a cell per column, in column order (missing cells are drawn empty), on `background`
// (white when invalid).
struct TableRow {
    std::vector<TableCell> cells;
    QColor background;
};

} // namespace widgets
