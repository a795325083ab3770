#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <functional>
#include <vector>

namespace widgets {

// An icon button inside a table cell. Tests find it by its object name, so the screen that
// builds the row gives each button a name unique in the window (for example "viewSale17").
struct CellButton {
    QString objectName;
    QIcon icon;
    QString toolTip;
    std::function<void()> clicked;
};

// One cell of a PaginatedTable, as plain data; the table draws it.
//  - Text: `text` in `color` (the table's text colour when invalid), then `icons` after it.
//  - Badge: `text` in white on a small rounded plate filled with `color`; nothing when `text`
//    is empty.
//  - Marker: a 6-wide bar with a 2-wide left edge in `color` fading to white (a status mark);
//    nothing when `color` is invalid or transparent.
// `buttons`, when present, are placed after the drawn content and take clicks.
struct TableCell {
    enum class Kind { Text, Badge, Marker };

    Kind kind = Kind::Text;
    QString text;
    QColor color;
    bool bold = false;
    int pixelSize = 0; // 0: the table's font size
    std::vector<QIcon> icons;
    std::vector<CellButton> buttons;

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

// One row: a cell per column, in column order (missing cells are drawn empty).
struct TableRow {
    std::vector<TableCell> cells;
};

} // namespace widgets
