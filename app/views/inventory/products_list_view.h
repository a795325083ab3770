#pragma once

#include "app/widgets/table_row.h"
#include "core/records/product.h"

#include <QList>
#include <QWidget>

namespace widgets {
class PaginatedTable;
}

namespace inventory {

// The stock table, a page at a time: each product's picture (productPhoto<id>) and name, the
// quantity available as a decimal number ("12.0"; "-" when unknown), the minimum quantity (which
// the product record does not carry: "-"), the price and "AJUSTE" (adjustProduct<id>).
// Placeholder rows stand in until the first list is set.
class ProductsListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsListView)

public:
    static constexpr int kRowHeight = 48;

    explicit ProductsListView(QWidget* parent = nullptr);

    void setProducts(const QList<Product>& products);
    void setLoading();

    widgets::PaginatedTable* table() const { return m_table; }

signals:
    void adjustRequested(qint64 productId);
    void pictureRequested(const QString& url);

private:
    widgets::TableRow row(const Product& product);

    widgets::PaginatedTable* m_table;
    QList<Product> m_products;
};

} // namespace inventory
