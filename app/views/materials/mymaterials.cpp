/*
 * Runs the supplies page: fetches the supplies when made, filters them by name as the search text
 * changes and hands the filtered list with any failure text to MymaterialsListView, which decides
 * when placeholders give way to rows. "NOVO INSUMO" and "AJUSTE" open dialogs whose outcomes fetch
 * the list again, at once or after kRefreshDelay. There is no loaded flag here; every answer goes
 * through refresh.
 */
#include "app/views/materials/mymaterials.h"

#include "app/navigator.h"
#include "app/views/materials/mymaterials_list_view.h"
#include "app/views/materials/new_materials.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/fit.h"
#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/records/name_search.h"
#include "core/runtime/scheduler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace materials {

Mymaterials::Mymaterials(QWidget* parent)
    : QWidget(parent), m_search(widgets::searchField(QStringLiteral("materialsSearch"))),
      m_list(new MymaterialsListView) {
    setObjectName(QStringLiteral("Mymaterials"));
    connect(m_search, &QLineEdit::textChanged, this, &Mymaterials::filterMaterials);
    connect(m_list, &MymaterialsListView::adjustRequested, this, &Mymaterials::adjust);
    QPushButton* create =
        widgets::outlinedButton(QStringLiteral("NOVO INSUMO"), QStringLiteral("newMaterialButton"),
                                widgets::Theme::primary(), QSize(140, 40));
    connect(create, &QPushButton::clicked, this, &Mymaterials::newMaterial);

    widgets::layOutPage(this, widgets::pageTitle(QStringLiteral("INSUMOS"), QStringLiteral("materialsTitle")),
                        {m_search, create}, m_list);
    // Retry fetches directly, without going back to placeholders; the old list stays until the
    // answer.
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &Mymaterials::fetchMaterials);
    fetchMaterials();
}

void Mymaterials::fetchMaterials() {
    m_materialsRequest.then<QList<Mymaterial>>(
        ApiService::getMymaterials(), this, [this](const ApiResult<QList<Mymaterial>>& answer) {
            // On failure both lists keep their previous contents and the failure is drawn over
            // them.
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os insumos"));
            if (answer.ok()) {
                // A new list shows whole; the search text is applied again only when it changes.
                m_state.allMaterials = answer.value();
                m_state.filteredMaterials = answer.value();
            }
            refresh();
        });
}

void Mymaterials::filterMaterials(const QString& search) {
    // Filters the full latest answer, so shortening the search brings supplies back.
    m_state.filteredMaterials = withNameContaining(m_state.allMaterials, search);
    refresh();
}

void Mymaterials::refreshTable() {
    // A 1 s wait before fetching, with this page as the lambda's context.
    runtime::Scheduler::instance().after(kRefreshDelay, this, [this] { fetchMaterials(); });
}

void Mymaterials::refresh() {
    m_list->setMaterials(m_state.filteredMaterials, m_state.failure);
}

void Mymaterials::newMaterial() {
    // Both callbacks may run after the page is deleted, so both hold the same QPointer.
    const QPointer<Mymaterials> self(this);
    // This callback, on a confirmed supply, fetches again after kRefreshDelay.
    auto* dialog = new NewMaterials([self] {
        if (self)
            self->refreshTable();
    });
    routes::Navigator& navigator = routes::Navigator::instance();
    // The third argument is called when the dialog closes and fetches at once; together with the
    // delayed fetch, a confirmed supply leads to two fetches.
    const auto id = navigator.showDialog(dialog, true, [self] {
        if (self)
            self->fetchMaterials();
    });
    // The dialog asks to close through its own signal; the id from showDialog tells the navigator
    // which dialog, and navigator, a singleton, is the connection's context.
    connect(dialog, &NewMaterials::closeRequested, &navigator,
            [&navigator, id] { navigator.closeDialog(id); });
}

void Mymaterials::adjust(qint64 materialId) {
    routes::Navigator::instance().showClosable(new widgets::Fit(materialId,
                                                                [self = QPointer<Mymaterials>(this)] {
                                                                    if (self)
                                                                        self->refreshTable();
                                                                }),
                                               true);
}

} // namespace materials
