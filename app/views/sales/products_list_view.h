#pragma once

#include "app/views/sales/picker_table.h"
#include "core/records/product.h"

#include <QList>
#include <QWidget>

#include <map>

namespace sales {

class PickerList;

// The product picker's results. With no search text it shows the prompt "Digite o nome de um
// produto para pesquisar.", with no products "Nenhum resultado encontrado", otherwise a table
// of the products in the order given: the name (its first 50 characters and "..." when longer),
// "COD: " and the id, the price, a stepper (left out for products sold by weight), "Qtd. " and
// the stock, and "Adicionar". During its first second the table's place shows the loading
// placeholder instead, whatever has arrived.
//
// Quantities are kept per product for the list's life, so a product that comes back in a later
// search keeps its quantity: 1 when first shown with stock above 0, else 0; "+" adds 1 while the
// quantity is below the stock, "−" takes 1 away while it is above 0. At 0 "Adicionar" is
// disabled and a tap on the name does nothing.
class ProductsListView final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProductsListView)

public:
    static constexpr int kShownNameLength = 50;

    explicit ProductsListView(QWidget* parent = nullptr);

    // `failed`: the search could not be made, so an empty list says nothing of the products.
    void display(const QString& searchText, const QList<Product>& products, bool failed);
    double quantity(qint64 productId) const;
    void setQuantity(qint64 productId, double quantity);
    bool loading() const;

signals:
    // "Adicionar", or a tap on the name, for the product at `index` of the list displayed,
    // while its quantity is above 0.
    void addRequested(int index);

private:
    void refresh();
    void act(PickerTable::Action action, int index);

    QString m_searchText;
    bool m_failed = false;
    QList<Product> m_products;
    std::map<qint64, double> m_quantities;
    PickerList* m_list;
};

} // namespace sales
