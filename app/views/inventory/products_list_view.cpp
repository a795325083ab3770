/*
 * Turns products into rows of a PaginatedTable: name with picture, available quantity, a fixed "-"
 * for the minimum, catalogue price and an "AJUSTE" button. The table asks row for each index and
 * row builds fresh cell contents, emitting pictureRequested or adjustRequested on clicks.
 */
#include "app/views/inventory/products_list_view.h"

#include "app/views/inventory/product_picture.h"
#include "app/widgets/paginated_table.h"
#include "app/widgets/theme.h"
#include "core/records/catalogue_price.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QVBoxLayout>

namespace inventory {
namespace {

using widgets::CellButton;
using widgets::PaginatedTable;
using widgets::TableCell;
using widgets::TableRow;

const QString kUnknown = QStringLiteral("-");
const QSize kAdjustSize(110, 38);

} // namespace

// Only the name column stretches; the last, untitled column holds the button, aligned right.
ProductsListView::ProductsListView(QWidget* parent)
    : QWidget(parent),
      m_table(new PaginatedTable(
          QStringLiteral("productsTable"),
          {{QStringLiteral("Nome"), Qt::AlignLeft | Qt::AlignVCenter, PaginatedTable::Sizing::Stretch},
           {QStringLiteral("Qtd. Disponível")},
           {QStringLiteral("Qtd. Mínima")},
           {QStringLiteral("Preço")},
           {QString(), Qt::AlignRight | Qt::AlignVCenter}})) {
    m_table->setRowHeight(kRowHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_table);
}

void ProductsListView::setProducts(const QList<Product>& products) {
    // The row factory reads m_products through this, so the list is kept as a member for as long
    // as the table may call it.
    m_products = products;
    m_table->setRows(static_cast<int>(m_products.size()),
                     [this](int index) { return row(m_products.at(index)); });
}

void ProductsListView::setLoading() {
    m_table->setLoading();
}

TableRow ProductsListView::row(const Product& product) {
    const qint64 id = product.id.value_or(0);
    const QString url = product.photos.value_or(QString());
    TableCell name = TableCell::plain(product.name.value_or(QString()));
    name.leadingWidth = ProductPicture::kWidth;
    // The leading widget is built anew on each call; id and url are captured by value, not the
    // product.
    name.leading = [this, id, url] {
        auto* picture = new ProductPicture(url);
        picture->setObjectName(QStringLiteral("productPhoto%1").arg(id));
        // The signal carries the url, not the id, so the enlarged dialog needs no lookup.
        connect(picture, &ProductPicture::clicked, this, [this, url] { emit pictureRequested(url); });
        return picture;
    };
    CellButton adjust{QStringLiteral("adjustProduct%1").arg(id),
                      {},
                      QStringLiteral("Ajustar o estoque"),
                      [this, id] { emit adjustRequested(id); }};
    adjust.text = QStringLiteral("AJUSTE");
    adjust.ink = widgets::Theme::primary();
    adjust.size = kAdjustSize;
    // A product whose price cannot be had shows the default Money value.
    const Money price = cataloguePrice(product.amount).value_or(Money());
    return TableRow{
        {name, TableCell::plain(product.available ? shortestDecimalQText(*product.available) : kUnknown),
         TableCell::plain(kUnknown), TableCell::plain(moneyText(price)), TableCell::withButtons({adjust})}};
}

} // namespace inventory
