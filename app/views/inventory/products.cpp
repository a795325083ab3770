/*
 * Runs the stock page: fetches the products once when made, filters them by name as the search
 * text changes and draws them into ProductsListView. Every answer or failure lands in m_state and
 * goes through refresh, which shows placeholders until loaded, then the filtered list with any
 * failure over it. Adjustments and retries fetch again, an adjustment after kRefreshDelay.
 */
#include "app/views/inventory/products.h"

#include "app/navigator.h"
#include "app/views/inventory/product_image_dialog.h"
#include "app/views/inventory/products_list_view.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/fit.h"
#include "app/widgets/page_head.h"
#include "app/widgets/paginated_table.h"
#include "core/backend/api_service.h"
#include "core/records/name_search.h"
#include "core/runtime/scheduler.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace inventory {

Products::Products(QWidget* parent)
    : QWidget(parent), m_search(widgets::searchField(QStringLiteral("productsSearch"))),
      m_list(new ProductsListView) {
    setObjectName(QStringLiteral("Products"));
    connect(m_search, &QLineEdit::textChanged, this, &Products::filterProducts);
    connect(m_list, &ProductsListView::adjustRequested, this, &Products::adjust);
    // The picture's url goes straight to the static ProductImageDialog::show.
    connect(m_list, &ProductsListView::pictureRequested, this, &ProductImageDialog::show);

    widgets::layOutPage(this, widgets::pageTitle(QStringLiteral("PRODUTOS"), QStringLiteral("productsTitle")),
                        {m_search}, m_list);
    connect(m_list->table(), &widgets::PaginatedTable::retryRequested, this, &Products::retry);
    // loaded is false here, so this shows the placeholder rows until the first answer.
    refresh();
    fetchProducts();
}

void Products::fetchProducts() {
    m_productsRequest.then<QList<Product>>(
        ApiService::getProducts(), this, [this](const ApiResult<QList<Product>>& answer) {
            // On failure both lists keep their previous contents, and refresh draws the failure
            // over them.
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os produtos"));
            if (answer.ok()) {
                // A new list shows whole; the search text is applied again only when it changes.
                m_state.allProducts = answer.value();
                m_state.filteredProducts = answer.value();
            }
            m_state.loaded = true;
            refresh();
        });
}

void Products::retry() {
    // Unlike the first failure, a retry goes back to placeholder rows until the new answer
    // arrives.
    m_state.loaded = false;
    refresh();
    fetchProducts();
}

void Products::filterProducts(const QString& search) {
    // Always filters the full latest answer, so removing letters brings products back.
    m_state.filteredProducts = withNameContaining(m_state.allProducts, search);
    refresh();
}

void Products::refreshTable() {
    // Waits 3 s before fetching; the lambda's context object is this page.
    runtime::Scheduler::instance().after(kRefreshDelay, this, [this] { fetchProducts(); });
}

void Products::refresh() {
    // Returns the void result of setLoading, leaving the table's placeholders without any failure
    // text.
    if (!m_state.loaded)
        return m_list->setLoading();
    m_list->setProducts(m_state.filteredProducts);
    if (!m_state.failure.isEmpty())
        m_list->table()->setFailure(m_state.failure);
}

void Products::adjust(qint64 productId) {
    routes::Navigator::instance().showClosable(new widgets::Fit(productId,
                                                                [self = QPointer<Products>(this)] {
                                                                    if (self)
                                                                        self->refreshTable();
                                                                }),
                                               true);
}

} // namespace inventory
