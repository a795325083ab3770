/*
 * Shows supplies in a PaginatedTable: name, available and minimum quantities as whole numbers ("-"
 * when absent) and an "AJUSTE" button emitting adjustRequested. Placeholder rows are held for
 * kLoadingTime from construction; until then a list set is stored but not drawn, unless a failure
 * arrives. refresh is the single drawing path for the timer, setMaterials and the constructor.
 */
#include "app/views/materials/mymaterials_list_view.h"

#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "core/runtime/scheduler.h"

#include <QVBoxLayout>

namespace materials {
namespace {

using widgets::CellButton;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

const QSize kAdjustSize(100, 30);

QString quantityText(const std::optional<qint64>& quantity) {
    // An absent quantity shows "-", otherwise the integer as is, for example 12.
    return quantity ? QString::number(*quantity) : QStringLiteral("-");
}

} // namespace

MymaterialsListView::MymaterialsListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(
          QStringLiteral("materialsTable"),
          {{QStringLiteral("Nome"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch},
           {QStringLiteral("Quantidade Disponível")},
           {QStringLiteral("Quantidade Mínima")},
           {QString(), Qt::AlignRight | Qt::AlignVCenter}})) {
    m_table->setRowsPerPage(0);
    m_table->setRowHeight(kRowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
    // m_isLoading is cleared only by this timer, so the rows appear no earlier than kLoadingTime
    // after construction, whenever the data came.
    runtime::Scheduler::instance().after(kLoadingTime, this, [this] {
        m_isLoading = false;
        refresh();
    });
    // Draws the placeholder rows at once, before any list or the timer.
    refresh();
}

void MymaterialsListView::setMaterials(const QList<Mymaterial>& materials, const QString& failure) {
    m_materials = materials;
    m_failure = failure;
    refresh();
}

void MymaterialsListView::refresh() {
    // A failure overrides the loading time, so it shows at once over whatever list is stored.
    if (m_isLoading && m_failure.isEmpty()) {
        m_table->setLoading(kPlaceholderRows);
        return;
    }
    // The row factory reads m_materials through this, so the list is kept as a member.
    m_table->setRows(static_cast<int>(m_materials.size()),
                     [this](int index) { return row(m_materials.at(index)); });
    if (!m_failure.isEmpty())
        m_table->setFailure(m_failure);
}

TableRow MymaterialsListView::row(const Mymaterial& material) {
    const qint64 id = material.id.value_or(0);
    // The button's object name carries the id, for example adjustMaterial7; an absent id gives
    // adjustMaterial0.
    CellButton adjust{QStringLiteral("adjustMaterial%1").arg(id),
                      {},
                      QStringLiteral("Ajustar o estoque"),
                      [this, id] { emit adjustRequested(id); }};
    adjust.text = QStringLiteral("AJUSTE");
    adjust.ink = widgets::Theme::primary();
    adjust.size = kAdjustSize;
    return TableRow{{TableCell::plain(material.name.value_or(QString())),
                     TableCell::plain(quantityText(material.available)),
                     TableCell::plain(quantityText(material.minimum_quantity)),
                     TableCell::withButtons({adjust})}};
}

} // namespace materials
