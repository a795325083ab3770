#pragma once

#include "core/records/product.h"
#include "core/records/service.h"

#include <QList>
#include <QWidget>

#include <optional>
#include <vector>

class QVBoxLayout;

namespace widgets {
class FailureNotice;
}

namespace sales {

// The quick-pick area above the cart. Which cards it shows depends on which lists are empty:
// - both: "SERVIÇOS" and two rows of 5 shimmering placeholders (while loading, and for good
//   when the lists could not be loaded);
// - both filled: "SERVIÇOS" with the first 5 services, placeholders up to 5 and the service
//   search tile; "PRODUTOS" the same for products;
// - products only: "PRODUTOS" with the first 11, then a compact search tile when there are
//   more than 6;
// - services only: "SERVIÇOS" with the first 11, then the search tile when there are more than 6.
// Cards are 10 % of the window wide; in a window too narrow for a row of five and its tile,
// they narrow down to 110 first. A tap on a card reports the item's position in its list;
// placeholders do nothing. When the lists could not be loaded, the reason and "Tentar
// novamente" stand above the cards shown, or in place of the placeholders when none came.
class QuickPickCards final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuickPickCards)

public:
    explicit QuickPickCards(QWidget* parent = nullptr);

    // Rebuilds the cards when the lists differ from those shown; `failure` is why the lists could
    // not be loaded, empty when they were.
    void display(const QList<Product>& products, const QList<Service>& services, const QString& failure);

signals:
    void productPicked(int index, double quantity);
    void servicePicked(int index, double quantity);
    // A search tile was tapped.
    void productSearchTapped();
    void serviceSearchTapped();
    // "Tentar novamente" of a failure.
    void retryRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* buildContent();
    void addSection(QVBoxLayout* layout, const QString& heading, const QString& name,
                    std::vector<QWidget*> cards);
    void addHeading(QVBoxLayout* layout, const QString& heading, const QString& name);
    // The cards in a row of their own: a row of five on one line, the others wrapping when the
    // area is too narrow for them.
    void addCards(QVBoxLayout* layout, std::vector<QWidget*> cards);
    static QWidget* flowing(const std::vector<QWidget*>& cards);
    static QWidget* oneLine(const std::vector<QWidget*>& cards);
    std::vector<QWidget*> productCards(int count);
    std::vector<QWidget*> serviceCards(int count);
    // Up to five cards, placeholders for the missing ones, then the kind's search tile.
    std::vector<QWidget*> rowOfFive(std::vector<QWidget*> cards, const QString& kind,
                                    const QString& tileName);
    QWidget* placeholder();
    QWidget* searchTile(const QString& kind, const QString& name, QSize size, bool compact);
    int cardWidth() const;
    void applyCardWidth();

    QList<Product> m_products;
    QList<Service> m_services;
    bool m_built = false;
    QWidget* m_content = nullptr;
    widgets::FailureNotice* m_failure;
    std::vector<QWidget*> m_windowSized; // cards whose width follows the window's
    std::vector<QWidget*> m_rowTiles;    // the search tiles ending rows of five
    std::optional<int> m_rowTileWidth;   // for rows of five: the least width of their tile (0: none)
    int m_appliedWidth = 0;
    int m_appliedTileWidth = 0;
};

} // namespace sales
