/*
 * Shows one page of rows taken from a caller's row source in a table, with a pager beneath it, an
 * optional totals row, shimmering placeholders while loading, a failure notice with retry, and
 * widgets placed over cells. setRows, setRowsPerPage and setPage each end in showPage. showPage
 * builds the page's rows from m_source, hands them to TableModel, places the cell widgets, fits
 * the columns and updates the pager. Each viewport resize refits the columns through
 * fitColumnWidths from every column's natural, compact and floor widths. After that, the headings
 * are broken again and the rows holding wrapped text are measured again.
 */
#include "app/widgets/paginated_table.h"

#include "app/widgets/column_fit.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/heading_words.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/table_cell_delegate.h"
#include "app/widgets/table_model.h"
#include "app/widgets/vector_icon.h"
#include "core/runtime/scheduler.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace widgets {
namespace {

// The least a column keeps in a narrow view: a few letters and "…".
constexpr int kNarrowestColumn = 56;
// Around a heading, as the style sheet below sets it: 8 px on each side, 6 px above and below
// plus the bottom line.
constexpr int kHeadingSidePadding = 8;
// 6 px above, 6 px below and the 1 px bottom border, as the style sheet below sets them: 13.
constexpr int kHeadingPadding = 13;

// One shimmer frame every 50 ms over 30 frames gives a cycle of 1.5 s.
constexpr auto kShimmerFrame = std::chrono::milliseconds(50);
constexpr int kShimmerFrames = 30;

// Lets a heading's icon be drawn at its own size: headers draw icons at the small icon size.
class HeadingIconStyle final : public QProxyStyle {
public:
    // Answers PM_SmallIconSize with the largest extent found among the columns' icons, so the
    // header draws heading icons at that size; every other metric comes from the base style.
    explicit HeadingIconStyle(int extent) : m_extent(extent) {}
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        if (metric == PM_SmallIconSize)
            return m_extent;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

private:
    int m_extent;
};

// A flat previous or next page button; the constructor gives it a name built from the table's
// name.
QToolButton* pagerButton(const QString& name, IconName icon) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(vectorIcon(icon, QColor(0x44, 0x44, 0x44)));
    button->setIconSize(QSize(20, 20));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// A spec with text becomes an outlined button sized by the delegate; a spec without text becomes
// an icon button of the delegate's square button size. The click handler is connected with the
// button as context, so it goes away with the button.
QAbstractButton* cellButton(const CellButton& spec) {
    QAbstractButton* button = nullptr;
    if (!spec.text.isEmpty()) {
        button = outlinedButton(spec.text, spec.objectName, spec.ink, TableCellDelegate::buttonSize(spec));
    } else {
        auto* iconButton = new QToolButton;
        iconButton->setObjectName(spec.objectName);
        iconButton->setIcon(spec.icon);
        iconButton->setIconSize(QSize(20, 20));
        iconButton->setFixedSize(TableCellDelegate::kButtonSize, TableCellDelegate::kButtonSize);
        iconButton->setAutoRaise(true);
        iconButton->setCursor(Qt::PointingHandCursor);
        button = iconButton;
    }
    button->setToolTip(spec.toolTip);
    if (spec.clicked)
        QObject::connect(button, &QAbstractButton::clicked, button, spec.clicked);
    return button;
}

} // namespace

// Gathers each column's heading, alignment, icon and wrap flag for the model, and the largest
// available icon size across all columns for the header's icons.
PaginatedTable::PaginatedTable(const QString& name, std::vector<Column> columns, QWidget* parent)
    : QWidget(parent), m_columns(std::move(columns)), m_model(new TableModel(this)), m_view(new QTableView),
      m_delegate(new TableCellDelegate(m_view)), m_pager(new QWidget), m_pageLabel(plainLabel()),
      m_previous(pagerButton(name + QStringLiteral("PreviousPage"), IconName::ChevronLeft)),
      m_next(pagerButton(name + QStringLiteral("NextPage"), IconName::ChevronRight)) {
    setObjectName(name);
    std::vector<QString> headings;
    std::vector<Qt::Alignment> alignments;
    std::vector<QIcon> icons;
    std::vector<bool> wraps;
    int iconExtent = 0;
    for (const Column& column : m_columns) {
        headings.push_back(column.heading);
        alignments.push_back(column.alignment);
        icons.push_back(column.icon);
        wraps.push_back(column.wraps);
        // Takes the largest width or height of any size of any column icon: with icons of 16×16
        // and 24×20, the extent is 24.
        for (const QSize& size : column.icon.availableSizes())
            iconExtent = std::max({iconExtent, size.width(), size.height()});
    }
    m_model->setHeadings(std::move(headings), std::move(alignments), std::move(icons));
    m_model->setWrappingColumns(std::move(wraps));

    m_view->setObjectName(name + QStringLiteral("View"));
    m_view->setModel(m_model);
    m_view->setItemDelegate(m_delegate);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFocusPolicy(Qt::NoFocus);
    m_view->setShowGrid(false);
    m_view->setWordWrap(false);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // With AdjustToContents the view's size hint follows its rows; sizeHint below adds the pager
    // and the notice to it.
    m_view->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    m_view->verticalHeader()->hide();
    // Rows keep the heights set by setRowHeight and fitRowHeights; a minimum of 1 lets those
    // heights go below the header's default minimum.
    m_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_view->verticalHeader()->setMinimumSectionSize(1);
    m_view->horizontalHeader()->setHighlightSections(false);
    m_iconExtent = iconExtent;
    // A proxy style is installed only when some column has an icon, and it is parented to the
    // header so that it is freed with it.
    if (iconExtent > 0) {
        auto* style = new HeadingIconStyle(iconExtent);
        style->setParent(m_view->horizontalHeader());
        m_view->horizontalHeader()->setStyle(style);
    }
    // A low minimum, so that the narrow widths fitColumnWidths gives are not raised by the header.
    m_view->horizontalHeader()->setMinimumSectionSize(8);
    m_view->setStyleSheet(QStringLiteral(
        "QTableView, QHeaderView { background: white; }"
        "QHeaderView::section { background: white; border: none; border-bottom: 1px solid #E0E0E0;"
        " padding: 6px 8px; font-weight: 600; color: #333333; }"));
    setRowHeight(kDefaultRowHeight);
    applySizing();
    // Each viewport resize refits the columns through eventFilter.
    m_view->viewport()->installEventFilter(this);
    connect(m_view, &QTableView::clicked, this, &PaginatedTable::onClicked);

    m_pageLabel->setObjectName(name + QStringLiteral("PageLabel"));
    m_pageLabel->setStyleSheet(QStringLiteral("color: #555555;"));
    // setPage clamps the page and ignores requests while loading, so these buttons need no checks
    // of their own.
    connect(m_previous, &QToolButton::clicked, this, [this] { setPage(m_page - 1); });
    connect(m_next, &QToolButton::clicked, this, [this] { setPage(m_page + 1); });
    auto* pagerRow = new QHBoxLayout(m_pager);
    pagerRow->setContentsMargins(8, 4, 8, 4);
    pagerRow->addStretch();
    pagerRow->addWidget(m_pageLabel);
    pagerRow->addSpacing(16);
    pagerRow->addWidget(m_previous);
    pagerRow->addWidget(m_next);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_pager);
    // Sets the label and the buttons' states for the empty table.
    updatePager();
}

PaginatedTable::~PaginatedTable() = default;

// Restores each column's declared resize mode. fitColumns calls this first because it pins some
// columns to Fixed at computed widths, which would otherwise stay pinned at the next fit.
void PaginatedTable::applySizing() {
    QHeaderView* header = m_view->horizontalHeader();
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int section = static_cast<int>(i);
        switch (m_columns[i].sizing) {
        case Sizing::Stretch:
            header->setSectionResizeMode(section, QHeaderView::Stretch);
            break;
        case Sizing::Fixed:
            header->setSectionResizeMode(section, QHeaderView::Fixed);
            header->resizeSection(section, m_columns[i].width);
            break;
        case Sizing::Contents:
            header->setSectionResizeMode(section, QHeaderView::ResizeToContents);
            break;
        }
    }
}

// Measures every column, lets fitColumnWidths share the viewport's width, and pins each Fixed
// column, and each column whose share differs from its natural width, at that width. Heading
// height and row heights are fitted afterwards because both depend on the final widths.
void PaginatedTable::fitColumns() {
    // The viewport is resized before the view gives its header the new width: give it now, so
    // that stretching columns take their width at once and the rows' heights can follow it.
    QMetaObject::invokeMethod(m_view, "updateGeometries", Qt::DirectConnection);
    // Columns are measured with their whole headings.
    m_model->setShownHeadings({});
    applySizing();
    QHeaderView* header = m_view->horizontalHeader();
    // Run now so that ResizeToContents and Stretch columns have their sizes before sectionSize is
    // read below.
    QMetaObject::invokeMethod(header, "resizeSections", Qt::DirectConnection);
    std::vector<ColumnNeed> needs;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int section = static_cast<int>(i);
        ColumnNeed need;
        need.fixed = m_columns[i].sizing == Sizing::Fixed;
        const int cells = static_cast<const QAbstractItemView*>(m_view)->sizeHintForColumn(section);
        // Fitted to their contents just above; a stretching column, which takes what the others
        // leave, asks for its heading and its widest cell, so that it is not the first to give way.
        need.natural = m_columns[i].sizing == Sizing::Stretch
                           ? std::max(header->sectionSizeHint(section), cells)
                           : header->sectionSize(section);
        // compact shows whole words: the widest word for a wrapping column, the widest cell
        // otherwise, and never less than the heading's widest word with its icon and padding.
        need.compact = std::max(m_columns[i].wraps ? widestWordWidth(section) : cells, headingWordWidth(section));
        // A wrapping column breaks no word in two.
        need.floor = m_columns[i].wraps ? std::max(narrowestWidth(section), widestWordWidth(section))
                                        : narrowestWidth(section);
        needs.push_back(need);
    }
    const std::vector<int> widths = fitColumnWidths(needs, m_view->viewport()->width());
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // A column given exactly its natural width keeps its declared mode, so it can still
        // stretch or fit itself; a Fixed column always takes the computed width.
        if (widths[i] == needs[i].natural && !needs[i].fixed)
            continue;
        const int section = static_cast<int>(i);
        header->setSectionResizeMode(section, QHeaderView::Fixed);
        header->resizeSection(section, widths[i]);
    }
    // Run again so that stretching columns still in Stretch mode share what the pinned ones leave.
    QMetaObject::invokeMethod(header, "resizeSections", Qt::DirectConnection);
    fitHeadingHeight();
    fitRowHeights();
}

// 0 when the page has no rows or no cells in this column.
int PaginatedTable::widestWordWidth(int section) const {
    int widest = 0;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (const TableCell* cell = m_model->cell(m_model->index(row, section)))
            widest = std::max(widest, TableCellDelegate::widestWordWidth(m_view->font(), *cell));
    return widest;
}

// Only when some column wraps: each row takes the default height or the tallest wrapped text among
// its wrapping text cells at the current column width, whichever is greater.
void PaginatedTable::fitRowHeights() {
    if (std::none_of(m_columns.begin(), m_columns.end(), [](const Column& column) { return column.wraps; }))
        return;
    QHeaderView* rows = m_view->verticalHeader();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        int height = rows->defaultSectionSize();
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            const int column = static_cast<int>(i);
            const TableCell* cell = m_model->cell(m_model->index(row, column));
            if (m_columns[i].wraps && cell && cell->kind == TableCell::Kind::Text)
                height = std::max(height, TableCellDelegate::wrappedHeight(m_view->font(), *cell,
                                                                           m_view->columnWidth(column)));
        }
        rows->resizeSection(row, height);
    }
}

void PaginatedTable::fitHeadingHeight() {
    // A heading narrower than its column wraps at its words and takes the lines it needs. A word
    // wider than its column (the room was too short for whole headings and whole cells alike)
    // breaks inside rather than being cut.
    QHeaderView* header = m_view->horizontalHeader();
    const QFontMetrics metrics(headingFont());
    std::vector<QString> shown;
    int tallest = 0;
    // Set when any whole heading is wider than its room on one line; only then is the header's
    // height pinned.
    bool wraps = false;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const int room = headingRoom(static_cast<int>(i));
        shown.push_back(breakWideWords(m_columns[i].heading, metrics, room));
        wraps = wraps || metrics.horizontalAdvance(m_columns[i].heading) > room;
        tallest = std::max(tallest, headingHeight(shown.back(), room));
    }
    m_model->setShownHeadings(std::move(shown));
    if (wraps) {
        // Never shorter than the header's own hint: a two-line heading 34 px tall needs 34 + 13 =
        // 47 px. Without wrapping, the limits are lifted so that the header follows its hint
        // again.
        header->setFixedHeight(std::max(header->sizeHint().height(), tallest + kHeadingPadding));
    } else {
        header->setMinimumHeight(0);
        header->setMaximumHeight(QWIDGETSIZE_MAX);
    }
}

// A 120 px column with an icon of extent 24 leaves 120 − 2×8 − 28 = 76 px for text.
int PaginatedTable::headingRoom(int section) const {
    return m_view->horizontalHeader()->sectionSize(section) - 2 * kHeadingSidePadding -
           iconRoom(static_cast<std::size_t>(section));
}

// The room is raised to 1 so that a column narrower than its padding never gives a zero or
// negative width.
int PaginatedTable::headingHeight(const QString& text, int room) const {
    return QFontMetrics(headingFont())
        .boundingRect(QRect(0, 0, std::max(1, room), 1000), Qt::TextWordWrap, text)
        .height();
}

// A shown heading is cut when a word is still wider than its room, or when its wrapped lines plus
// padding are taller than the header; an empty heading never is.
bool PaginatedTable::headingIsCut(int column) const {
    const QString shown = m_model->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    if (shown.isEmpty())
        return false;
    const int room = headingRoom(column);
    return widestHeadingWord(shown, QFontMetrics(headingFont())) > room ||
           headingHeight(shown, room) + kHeadingPadding > m_view->horizontalHeader()->height();
}

// The icon's extent plus a 4 px gap for a column with an icon; 0 otherwise.
int PaginatedTable::iconRoom(std::size_t column) const {
    return m_columns[column].icon.isNull() ? 0 : m_iconExtent + 4;
}

QFont PaginatedTable::headingFont() const {
    // As the style sheet draws the headings (a font without a semi-bold face draws them bold).
    QFont font = m_view->horizontalHeader()->font();
    font.setWeight(QFont::Bold);
    return font;
}

// The width that shows the heading's widest word unbroken, with its icon and side padding.
int PaginatedTable::headingWordWidth(int section) const {
    const auto at = static_cast<std::size_t>(section);
    return widestHeadingWord(m_columns[at].heading, QFontMetrics(headingFont())) + iconRoom(at) +
           2 * kHeadingSidePadding;
}

bool PaginatedTable::eventFilter(QObject* watched, QEvent* event) {
    // The view's own size is what the columns share: its parent's resize comes before it.
    if (watched == m_view->viewport() && event->type() == QEvent::Resize)
        fitColumns();
    // The filter only watches: the event goes on to the viewport.
    return QWidget::eventFilter(watched, event);
}

int PaginatedTable::narrowestWidth(int section) const {
    // Buttons, pictures and badges are never cut: a column holding them keeps their width.
    int narrowest = kNarrowestColumn;
    // Only the current page's rows are scanned, as those are the only ones the model holds.
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, section);
        if (QWidget* strip = m_view->indexWidget(index))
            narrowest = std::max(narrowest, strip->sizeHint().width());
        const TableCell* cell = m_model->cell(index);
        if (cell && cell->kind == TableCell::Kind::Badge)
            narrowest = std::max(narrowest, static_cast<const QAbstractItemView*>(m_view)->sizeHintForIndex(index).width());
    }
    return narrowest;
}

// A negative count becomes 0, which shows every row with the pager hidden; the table returns to
// the first page.
void PaginatedTable::setRowsPerPage(int rows) {
    m_rowsPerPage = std::max(rows, 0);
    m_page = 0;
    showPage();
}

void PaginatedTable::setRowHeight(int height) {
    m_view->verticalHeader()->setDefaultSectionSize(height);
}

// Clears any failure and loading state and shows the first page; with reversed set, the first row
// shown is the source's last item.
void PaginatedTable::setRows(int count, RowSource source, bool reversed) {
    dropFailure();
    m_count = std::max(count, 0);
    m_source = std::move(source);
    m_reversed = reversed;
    m_loading = false;
    m_page = 0;
    showPage();
}

// While loading, the totals are only stored; the next showPage adds them.
void PaginatedTable::setTotalsRow(std::optional<TableRow> totals) {
    m_totals = std::move(totals);
    if (!m_loading)
        showPage();
}

// Replaces the rows with `rows` placeholders and starts the shimmer only once; the shimmer is
// scheduled with m_shimmer as its context, the object that showPage deletes.
void PaginatedTable::setLoading(int rows) {
    dropFailure();
    m_loading = true;
    dropButtons();
    m_model->setPlaceholders(rows);
    updatePager();
    if (!m_shimmer) {
        m_shimmer = new QObject(this);
        runtime::Scheduler::instance().every(kShimmerFrame, m_shimmer, [this] { tickShimmer(); });
    }
}

// The first failure creates the notice above the table. A load that is running ends, and showPage
// takes the placeholders away.
void PaginatedTable::setFailure(const QString& text) {
    if (!m_failure) {
        // Made the first time a load fails: most tables never need it.
        m_failure = new FailureNotice(objectName() + QStringLiteral("Failure"));
        connect(m_failure, &FailureNotice::retryRequested, this, &PaginatedTable::retryRequested);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_failure);
    }
    m_failure->showFailure(text);
    if (m_loading) {
        m_loading = false;
        showPage();
    } else {
        updatePager();
    }
}

QString PaginatedTable::failureText() const {
    return m_failure ? m_failure->text() : QString();
}

bool PaginatedTable::failureShown() const {
    return m_failure && !m_failure->isHidden();
}

void PaginatedTable::dropFailure() {
    if (m_failure)
        m_failure->hide();
}

// The phase steps 0, 1/30, …, 29/30, then starts over; the viewport repaints only while the table
// is visible.
void PaginatedTable::tickShimmer() {
    m_shimmerStep = (m_shimmerStep + 1) % kShimmerFrames;
    m_delegate->setShimmerPhase(static_cast<qreal>(m_shimmerStep) / kShimmerFrames);
    if (isVisible())
        m_view->viewport()->update();
}

// Placeholders and the totals row, which sits at shownRowCount, ignore clicks; rowClicked carries
// the row's index in the source, not its place on the page.
void PaginatedTable::onClicked(const QModelIndex& index) {
    if (m_loading || index.row() >= shownRowCount())
        return;
    emit rowClicked(sourceIndexOfRow(index.row()));
    // The action may refill the table, which drops the cell it came from: run a copy.
    const TableCell* cell = m_model->cell(index);
    if (const std::function<void()> action = cell ? cell->clicked : nullptr)
        action();
}

// Rounds up: 45 rows at 20 per page give (45 + 19) / 20 = 3 pages; with no rows, or with no
// paging, there is one page.
int PaginatedTable::pageCount() const {
    if (m_rowsPerPage == 0 || m_count == 0)
        return 1;
    return (m_count + m_rowsPerPage - 1) / m_rowsPerPage;
}

// A page out of range is clamped; the current page, or any request while loading, does nothing.
void PaginatedTable::setPage(int page) {
    const int bounded = std::clamp(page, 0, pageCount() - 1);
    if (bounded == m_page || m_loading)
        return;
    m_page = bounded;
    showPage();
}

// The last page of 45 rows at 20 per page (page 2) holds 45 − 40 = 5 rows.
int PaginatedTable::shownRowCount() const {
    if (m_loading)
        return 0;
    if (m_rowsPerPage == 0)
        return m_count;
    return std::clamp(m_count - m_page * m_rowsPerPage, 0, m_rowsPerPage);
}

// Reversed, 45 rows: page 0, row 0 is position 0 and maps to source index 44.
int PaginatedTable::sourceIndexOfRow(int row) const {
    const int position = m_page * m_rowsPerPage + row;
    return m_reversed ? m_count - 1 - position : position;
}

QString PaginatedTable::cellText(int row, int column) const {
    return m_model->index(row, column).data().toString();
}

// Asks the delegate whether the cell's content overflows the current column width and row height;
// false when the index has no cell.
bool PaginatedTable::cellIsCut(int row, int column) const {
    const TableCell* cell = m_model->cell(m_model->index(row, column));
    return cell && TableCellDelegate::isCut(m_view->font(), *cell,
                                            QSize(m_view->columnWidth(column), m_view->rowHeight(row)),
                                            m_columns[static_cast<std::size_t>(column)].wraps);
}

// Buttons are placed before fitColumns because narrowestWidth reads the strips' widths.
void PaginatedTable::showPage() {
    delete m_shimmer;
    dropButtons();
    std::vector<TableRow> rows;
    const int shown = shownRowCount();
    // One more slot for a possible totals row.
    rows.reserve(static_cast<std::size_t>(shown) + 1);
    for (int row = 0; row < shown; ++row)
        rows.push_back(m_source(sourceIndexOfRow(row)));
    if (m_totals)
        rows.push_back(*m_totals);
    m_model->setRows(rows, m_totals.has_value());
    // The header fits its columns to the new rows on a timer; fit them now, so what the table
    // shows is settled when this returns.
    placeButtons(rows);
    fitColumns();
    updatePager();
}

// For each cell with buttons or a leading widget, builds a strip that the view shows over the
// cell, recorded in m_buttonStrips for dropButtons; cells beyond the declared columns get none.
void PaginatedTable::placeButtons(const std::vector<TableRow>& rows) {
    for (std::size_t row = 0; row < rows.size(); ++row) {
        const std::vector<TableCell>& cells = rows[row].cells;
        for (std::size_t column = 0; column < cells.size() && column < m_columns.size(); ++column) {
            const TableCell& cell = cells[column];
            if (cell.buttons.empty() && !cell.leading)
                continue;
            auto* strip = new QWidget;
            auto* layout = new QHBoxLayout(strip);
            layout->setContentsMargins(TableCellDelegate::kPadding, 0, TableCellDelegate::kPadding, 0);
            layout->setSpacing(TableCellDelegate::kButtonGap);
            if (cell.leading) {
                QWidget* leading = cell.leading();
                // The leading widget is fixed to the cell's leadingWidth.
                leading->setFixedWidth(cell.leadingWidth);
                layout->addWidget(leading);
                layout->addSpacing(TableCellDelegate::kLeadingGap);
            }
            // Buttons after drawn content sit at the cell's end; a cell of buttons alone follows
            // its column's alignment.
            const bool hasContent = !cell.text.isEmpty() || !cell.icons.empty() || cell.leading;
            const Qt::Alignment alignment = m_columns[column].alignment;
            // A stretch first pushes the buttons to the end after content or in a right or centred
            // column. For buttons alone, a trailing stretch follows unless the column is
            // right-aligned, so centred buttons have stretch on both sides.
            const bool leading = hasContent || (alignment & (Qt::AlignRight | Qt::AlignHCenter));
            if (leading)
                layout->addStretch();
            for (const CellButton& spec : cell.buttons)
                layout->addWidget(cellButton(spec));
            if (!hasContent && !(alignment & Qt::AlignRight))
                layout->addStretch();
            m_view->setIndexWidget(m_model->index(static_cast<int>(row), static_cast<int>(column)), strip);
            m_buttonStrips.emplace_back(strip);
        }
    }
}

void PaginatedTable::dropButtons() {
    // The view deletes index widgets later; until then they must not answer to their names.
    for (const QPointer<QWidget>& strip : m_buttonStrips) {
        if (!strip)
            continue;
        strip->hide();
        for (QWidget* child : strip->findChildren<QWidget*>())
            child->setObjectName(QString());
    }
    // Strips already deleted are skipped through their QPointer, then the list is emptied.
    m_buttonStrips.clear();
}

void PaginatedTable::updatePager() {
    // "0–0 de 0" under a failure would read as a list that is empty.
    const bool failedEmpty = failureShown() && m_count == 0;
    m_pager->setVisible(m_rowsPerPage > 0 && !m_loading && !failedEmpty);
    // first is 1-based: page 1 of 45 rows at 20 per page reads "21–40 de 45".
    const int first = m_count == 0 ? 0 : m_page * m_rowsPerPage + 1;
    const int last = m_page * m_rowsPerPage + shownRowCount();
    m_pageLabel->setText(QStringLiteral("%1–%2 de %3").arg(first).arg(last).arg(m_count));
    m_previous->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < pageCount());
}

// The view's hint plus the heights of the pager and the failure notice when they show; the width
// is the view's.
QSize PaginatedTable::sizeHint() const {
    const QSize table = m_view->sizeHint();
    const int pager = m_pager->isHidden() ? 0 : m_pager->sizeHint().height();
    const int failure = failureShown() ? m_failure->sizeHint().height() : 0;
    return {table.width(), table.height() + pager + failure};
}

} // namespace widgets
