#pragma once

#include "app/widgets/table_row.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QLabel;
class QTableView;
class QModelIndex;
class QToolButton;

namespace widgets {

class FailureNotice;
class TableCellDelegate;
class TableModel;

// The application's table of records: a QTableView over a TableModel, drawn by
// TableCellDelegate, with a pager under it ("1–10 de 57" and previous/next buttons).
//
// Rows are built on demand: setRows() takes a count and a function that builds the row of one
// source index, and only the rows of the page being shown are ever built, so a long list costs
// what one page costs. With `reversed` the first row shown is the last source index.
// A totals row, when set, follows the rows of every page. Placeholder rows (shimmering grey
// bars) stand in while a list is loading; the next setRows() replaces them. A list that could
// not be loaded shows why above the rows it showed last, with "Tentar novamente".
//
// Cell buttons are QToolButtons (icon) or QPushButtons (text) carrying the CellButton's object
// name; they and the cells' leading widgets live while their page is shown. A button's action
// may change the table: the page's widgets are then hidden and renamed at once and deleted on
// the event loop. Everything runs on the UI thread.
class PaginatedTable final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PaginatedTable)

public:
    enum class Sizing {
        Stretch,  // shares the width left over by the other columns
        Fixed,    // exactly `width` pixels
        Contents, // as wide as the widest heading or cell of the page
    };
    struct Column {
        QString heading;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
        Sizing sizing = Sizing::Contents;
        int width = 0;
        QIcon icon; // drawn before the heading
        // Texts wrap at their words, their rows growing to hold them, before they are cut.
        bool wraps = false;

        // A left-aligned column whose texts wrap.
        static Column wrapping(QString heading, Sizing sizing = Sizing::Contents) {
            return Column{std::move(heading), Qt::AlignLeft | Qt::AlignVCenter, sizing, 0, {}, true};
        }
    };
    // Builds the row of one source index (0 ≤ index < count).
    using RowSource = std::function<TableRow(int sourceIndex)>;

    static constexpr int kDefaultRowsPerPage = 10;
    static constexpr int kDefaultRowHeight = 35;

    // `name` is the table's object name; the pager's widgets are named after it:
    // <name>PreviousPage, <name>NextPage and <name>PageLabel.
    PaginatedTable(const QString& name, std::vector<Column> columns, QWidget* parent = nullptr);
    ~PaginatedTable() override;

    // 0 shows every row on one page and hides the pager. Shows the first page again.
    void setRowsPerPage(int rows);
    void setRowHeight(int height);

    // Shows `count` rows built by `source` (kept until the next call), from the first page.
    void setRows(int count, RowSource source, bool reversed = false);
    // The row shown after the rows of every page, or none.
    void setTotalsRow(std::optional<TableRow> totals);
    // Shows `rows` placeholder rows and no pager until the next setRows().
    void setLoading(int rows = kDefaultRowsPerPage);
    // Shows `text` (why the rows could not be loaded) with a retry button above the rows shown
    // last, which a loading table shows again; none shown, no pager either. The next setRows()
    // or setLoading() takes it away. The notice is named <name>Failure.
    void setFailure(const QString& text);
    // The failure shown, or "".
    QString failureText() const;

    int page() const { return m_page; }
    int pageCount() const;
    void setPage(int page);

    // What is shown, for screens and tests: rows of the current page without the totals row,
    // the source index behind a shown row, and the text of a shown cell (the totals row is
    // the row after the last shown row).
    int shownRowCount() const;
    int sourceIndexOfRow(int row) const;
    QString cellText(int row, int column) const;
    // Whether a shown cell's text is cut with "…" (its whole text is its tool tip).
    bool cellIsCut(int row, int column) const;
    // Whether a heading does not show whole: a word of it wider than its column, or more lines
    // than the heading row holds.
    bool headingIsCut(int column) const;
    bool isLoading() const { return m_loading; }
    QTableView* view() const { return m_view; }

    QSize sizeHint() const override;

signals:
    // A click on a shown row (not on its buttons, the totals row or a placeholder).
    void rowClicked(int sourceIndex);
    // "Tentar novamente" of a failure.
    void retryRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onClicked(const QModelIndex& index);
    void tickShimmer();
    void showPage();
    void placeButtons(const std::vector<TableRow>& rows);
    void dropButtons();
    void updatePager();
    bool failureShown() const;
    void dropFailure();
    void applySizing();
    // Columns as their sizing asks when they fit the view; in a narrower view every column
    // that is not fixed gives up width in proportion to what it has beyond a floor, its texts
    // then cut with "…", so that nothing has to be scrolled to sideways.
    void fitColumns();
    int narrowestWidth(int section) const;
    // A wrapping column's narrowest width without cutting: its widest word.
    int widestWordWidth(int section) const;
    // Rows as high as their wrapped texts need, never lower than the table's row height.
    void fitRowHeights();
    int headingWordWidth(int section) const;
    void fitHeadingHeight();
    // The width a heading's text has in its column, and the height of `text` wrapped in `room`.
    int headingRoom(int section) const;
    int headingHeight(const QString& text, int room) const;
    int iconRoom(std::size_t column) const;
    QFont headingFont() const;

    std::vector<Column> m_columns;
    int m_iconExtent = 0;
    TableModel* m_model;
    QTableView* m_view;
    TableCellDelegate* m_delegate;
    FailureNotice* m_failure = nullptr;
    QWidget* m_pager;
    QLabel* m_pageLabel;
    QToolButton* m_previous;
    QToolButton* m_next;
    std::vector<QPointer<QWidget>> m_buttonStrips;

    int m_count = 0;
    RowSource m_source;
    bool m_reversed = false;
    std::optional<TableRow> m_totals;
    int m_rowsPerPage = kDefaultRowsPerPage;
    int m_page = 0;
    bool m_loading = false;
    int m_shimmerStep = 0;
    QPointer<QObject> m_shimmer; // lives while placeholders show; its end stops the sweep
};

} // namespace widgets
