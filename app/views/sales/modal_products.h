#pragma once

#include "app/views/sales/picker_dialog.h"
#include "core/backend/latest_request.h"
#include "core/records/product.h"

#include <QList>

namespace sales {

class ProductsListView;

// What the product picker shows; ModalProducts::refresh() draws it.
struct ModalProductsState {
    QString searchText;
    QList<Product> filteredProducts; // the answer to the latest search
    QString failure;                 // why the latest search failed; empty when it did not
};

// The product picker of the sale screen, 1000 wide: "Pesquisar Produto", the results (see
// ProductsListView) and "Fechar". It adds to the live sales page (SalesPage::addRow) and closes.
//
// Contract:
// - every change of the field with 3 characters or more searches the backend with the text; with
//   fewer nothing is asked and the products found before stay (the list shows the prompt once the
//   field is empty); only the answer to the latest search is shown, an older one arriving later
//   is dropped, and a failed search says why, with a retry, over the products found before;
// - adding (the name or "Adicionar", at a quantity above 0) hands the whole name, the quantity,
//   the price, the id, "Product", courtesy 0, the stock and the sold-by-weight flag to the cart;
//   a product whose price cannot be read is not added and the picker stays;
// - a product sold by weight is added through the weight dialog, which starts at the row's
//   quantity: the weight confirmed there is added; whenever the weight dialog closes, confirmed
//   or not, the picker closes too, so cancelling it adds nothing;
// - "Fechar", a click beside it or Escape close it without adding.
class ModalProducts final : public PickerDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalProducts)

public:
    static constexpr int kMinimumSearch = 3;

    explicit ModalProducts(QWidget* parent = nullptr);

    // Shows a new picker over everything on screen, its search field focused.
    static void show();

    const ModalProductsState& state() const { return m_state; }
    void refresh();

    QSize sizeHint() const override;

private:
    void filterProducts(const QString& text);
    void add(int index);

    ModalProductsState m_state;
    LatestRequest m_searchRequest;
    ProductsListView* m_list;
};

} // namespace sales
