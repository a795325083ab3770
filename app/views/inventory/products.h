#pragma once

#include "core/backend/latest_request.h"
#include "core/records/product.h"

#include <QList>
#include <QWidget>

#include <chrono>

class QLineEdit;

namespace inventory {

class ProductsListView;

// What the stock page shows.
struct ProductsState {
    QList<Product> allProducts;      // the latest answer
    QList<Product> filteredProducts; // those shown
    bool loaded = false;             // an answer (or a failure) has arrived
    QString failure;                 // why the last fetch failed; empty when it did not
};

// The home page's body 7: the company's products with their stock ("PRODUTOS"), fetched when
// the page is made. Every change of the search text shows the products whose name holds it,
// letter case aside (accents count). "AJUSTE" opens the stock adjustment of that product; once
// it has closed after a save, the page waits 3 s (for the backend to settle) and fetches again,
// showing every product while the search field keeps its text. A picture opens enlarged.
// A fetch that fails says why over the products shown last, with a retry.
class Products final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Products)

public:
    static constexpr std::chrono::seconds kRefreshDelay{3};

    explicit Products(QWidget* parent = nullptr);

    const ProductsState& state() const { return m_state; }

private:
    void fetchProducts();
    void retry();
    void filterProducts(const QString& search);
    void refreshTable();
    void refresh();
    void adjust(qint64 productId);

    ProductsState m_state;
    LatestRequest m_productsRequest;
    QLineEdit* m_search;
    ProductsListView* m_list;
};

} // namespace inventory
