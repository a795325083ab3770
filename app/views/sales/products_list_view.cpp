/*
 * Keeps the last search text, the failure flag, the product list and a quantity per product id.
 * The quantities outlive any single search. refresh() turns this state into PickerRows after every
 * change, and again when the list's loading second ends. A row action steps that product's
 * quantity through stepQuantity(). If the action adds the row, the view emits addRequested() with
 * the index; otherwise it redraws.
 */
#include "app/views/sales/products_list_view.h"

#include "app/views/sales/picker_list.h"
#include "core/records/catalogue_price.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QVBoxLayout>

namespace sales {
namespace {

const QString kPrompt = QStringLiteral("Digite o nome de um produto para pesquisar.");
const QString kNothingFound = QStringLiteral("Nenhum resultado encontrado");

QString shownName(const Product& product) {
    // A 60-character name shows as its first 50 characters plus "...", 53 characters in all. A
    // name of exactly 50 characters stays whole.
    const QString name = product.name.value_or(QString());
    return name.size() > ProductsListView::kShownNameLength
               ? name.left(ProductsListView::kShownNameLength) + QStringLiteral("...")
               : name;
}

Money priceShown(const Product& product) {
    // A product whose catalogue price can't be derived shows the default Money value.
    return cataloguePrice(product.amount).value_or(Money());
}

} // namespace

ProductsListView::ProductsListView(QWidget* parent)
    : QWidget(parent), m_list(new PickerList(QStringLiteral("product"), true)) {
    setObjectName(QStringLiteral("productsListView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    connect(m_list, &PickerList::triggered, this, &ProductsListView::act);
    connect(m_list, &PickerList::loaded, this, &ProductsListView::refresh);
    refresh();
}

bool ProductsListView::loading() const {
    return m_list->loading();
}

void ProductsListView::display(const QString& searchText, const QList<Product>& products, bool failed) {
    m_searchText = searchText;
    m_failed = failed;
    m_products = products;
    for (const Product& product : m_products)
        m_quantities.try_emplace(product.id.value_or(0), product.available.value_or(0) > 0 ? 1 : 0);
    refresh();
}

double ProductsListView::quantity(qint64 productId) const {
    const auto found = m_quantities.find(productId);
    // Returns 0 for an id that has never been shown or set.
    return found == m_quantities.end() ? 0 : found->second;
}

void ProductsListView::setQuantity(qint64 productId, double quantity) {
    // Overwrites the entry as given, without checking it against the stock, then redraws.
    m_quantities[productId] = quantity;
    refresh();
}

void ProductsListView::refresh() {
    if (m_searchText.isEmpty()) {
        m_list->display(kPrompt, {});
        return;
    }
    if (m_products.isEmpty()) {
        // After a failed search the message is present but empty, so the message page shows blank
        // rather than the placeholder or "Nenhum resultado encontrado".
        m_list->display(m_failed ? QString() : kNothingFound, {});
        return;
    }
    std::vector<PickerRow> rows;
    for (const Product& product : m_products) {
        const double shownQuantity = quantity(product.id.value_or(0));
        // The values follow PickerRow's field order: name, id, price, quantity, stepper, stock,
        // canAdd. Products weighed on the scale get no stepper, and "Adicionar" is enabled only
        // above 0.
        rows.push_back({shownName(product), product.id.value_or(0), moneyText(priceShown(product)),
                        shortestDecimalQText(shownQuantity), !product.capture_weight_on_scale.value_or(false),
                        QStringLiteral("Qtd. ") + shortestDecimalQText(product.available.value_or(0)),
                        shownQuantity > 0});
    }
    m_list->display(std::nullopt, rows);
}

void ProductsListView::act(PickerTable::Action action, int index) {
    // Ignores any index outside the product list that was last displayed.
    if (index < 0 || index >= m_products.size())
        return;
    // The map's operator[] creates an entry at 0 for an id it has not seen, before stepQuantity()
    // changes it in place.
    const Product& product = m_products[index];
    // Stepping from below the stock may end above a fractional stock: 2 → 3 for 2.5.
    if (stepQuantity(action, m_quantities[product.id.value_or(0)], product.available.value_or(0)))
        emit addRequested(index);
    else
        refresh();
}

} // namespace sales
