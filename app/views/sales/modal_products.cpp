/*
 * Builds the sale screen's product picker. Each change of the search field runs filterProducts(),
 * which stores the text and redraws; from kMinimumSearch characters on, it also asks the backend
 * through m_searchRequest. Each answer writes the failure text and, on success, the products into
 * m_state, and refresh() then hands the state to the list view and the failure notice. The list's
 * addRequested leads to add(), which hands a product to SalesPage::addRow and closes the picker,
 * or, for a product weighed on the scale, goes through kGModal first.
 */
#include "app/views/sales/modal_products.h"

#include "app/navigator.h"
#include "app/views/sales/cart_row.h"
#include "app/views/sales/kg_modal.h"
#include "app/views/sales/products_list_view.h"
#include "app/views/sales/sales_page.h"
#include "app/widgets/failure_notice.h"
#include "core/backend/api_service.h"
#include "core/records/catalogue_price.h"

#include <QDebug>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kWidth = 1000;

} // namespace

ModalProducts::ModalProducts(QWidget* parent)
    : PickerDialog(QStringLiteral("modalProducts"), QStringLiteral("productSearchField"),
                   QStringLiteral("Pesquisar Produto"), parent),
      m_list(new ProductsListView) {
    cardLayout()->addWidget(m_list);
    addCloseButton();
    connect(searchField(), &QLineEdit::textChanged, this, &ModalProducts::filterProducts);
    connect(m_list, &ProductsListView::addRequested, this, &ModalProducts::add);
    // A retry repeats the search for the stored text, which is the field's text at its last
    // change.
    connect(this, &PickerDialog::retryRequested, this, [this] { filterProducts(m_state.searchText); });
    refresh();
}

void ModalProducts::show() {
    routes::Navigator::instance().showClosable(new ModalProducts, true);
}

QSize ModalProducts::sizeHint() const {
    return {kWidth, PickerDialog::sizeHint().height()};
}

void ModalProducts::refresh() {
    m_list->display(m_state.searchText, m_state.filteredProducts, !m_state.failure.isEmpty());
    showFailure(m_state.failure);
}

void ModalProducts::filterProducts(const QString& text) {
    m_state.searchText = text;
    // Redrawing comes before the length check, so short text such as "ab" is still recorded while
    // the products found before stay on screen.
    refresh();
    if (text.size() < kMinimumSearch)
        return;
    m_searchRequest.then<QList<Product>>(
        ApiService::getProductsFilter(text), this, [this](const ApiResult<QList<Product>>& answer) {
            m_state.failure = widgets::loadFailureOf(answer, QStringLiteral("os produtos"));
            // A failed answer leaves the earlier products in the state, so the failure shows over
            // them.
            if (answer.ok())
                m_state.filteredProducts = answer.value();
            refresh();
        });
}

void ModalProducts::add(int index) {
    // An index from a list drawn before a newer answer may fall outside the current results, so it
    // is ignored.
    if (index < 0 || index >= m_state.filteredProducts.size())
        return;
    const Product product = m_state.filteredProducts[index];
    const std::optional<Money> price = cataloguePrice(product.amount);
    if (!price || !product.id) {
        qWarning() << "Product without a readable price or id not added:" << product.name.value_or(QString());
        return;
    }
    const qint64 id = *product.id;
    const QString name = product.name.value_or(QString());
    const double available = product.available.value_or(0);
    // An absent capture_weight_on_scale counts as false, so that product is added directly at the
    // list's quantity.
    if (!product.capture_weight_on_scale.value_or(false)) {
        SalesPage::addRow(name, m_list->quantity(id), price->toDouble(), id, CartRow::kProduct, 0, available,
                          product.capture_weight_on_scale);
        emit closeRequested();
        return;
    }
    // The guarded pointer lets the weight dialog's callbacks skip the picker once it has been
    // destroyed.
    const QPointer<ModalProducts> picker(this);
    kGModal::show(
        m_list->quantity(id),
        [picker, name, price = price->toDouble(), id, available](double weight) {
            if (picker)
                picker->m_list->setQuantity(id, weight);
            // The row is added even when the picker is gone, with the weight as its quantity and
            // the sold-by-weight flag set.
            SalesPage::addRow(name, weight, price, id, CartRow::kProduct, 0, available, true);
            return true;
        },
        [picker] {
            if (picker)
                emit picker->closeRequested();
        });
}

} // namespace sales
