/*
 * Builds the quick-pick card area from a product list, a service list and a failure text, and
 * keeps the card widths tied to the window. display stores the lists and, only when they differ
 * from those last built, clears the width registries and calls buildContent. buildContent picks
 * one of four layouts by which lists are empty and makes cards through productCards, serviceCards,
 * placeholder and searchTile, each recording the widgets whose width must follow the window in
 * m_windowSized or m_rowTiles. applyCardWidth runs after each rebuild and on every resize, reading
 * cardWidth and setting those fixed widths. m_rowTileWidth decides both the row kind in addCards
 * and the width rule in cardWidth, so buildContent sets it before it adds any row.
 */
#include "app/views/sales/quick_pick_cards.h"

#include "app/views/sales/card_item.h"
#include "app/views/sales/search_tile.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/loading_placeholder.h"
#include "app/widgets/plain_text.h"
#include "core/records/catalogue_price.h"
#include "core/text/decimal_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace sales {
namespace {

// Cards in a row of five, whether in the two-list layout or a placeholder row; cardWidth also
// divides the free width by it.
constexpr int kRowCards = 5;
constexpr int kPlaceholderRows = 2;
// The most cards shown when only one list has items.
constexpr int kSingleKindCards = 11;
// A single-kind search tile is added only for more than this many items: 7 products give 7 cards
// and a tile, 6 give 6 cards and none.
constexpr int kTileAfter = 6;
constexpr int kCardRadius = 8;
constexpr int kCardSpacing = 6;
// The size a row-of-five tile is made with, and the most applyCardWidth ever gives it.
constexpr int kTileWidth = 200;
// In a narrow window the tile ending a row of five gives way first, down to this.
constexpr int kMinimumTileWidth = 150;
// Floor of cardWidth under both of its rules.
constexpr int kMinimumCardWidth = 110;
// Both the products tile's text and the key searchTile compares to route a tap; any other kind
// goes to serviceSearchTapped.
const QString kProductsKind = QStringLiteral("Produtos");

// A missing, zero or negative quantity reads "Indisponível"; productCards fades the card under the
// same test.
QString stockText(const Product& product) {
    if (product.available && *product.available > 0)
        return QStringLiteral("Qtd. ") + shortestDecimalQText(*product.available);
    return QStringLiteral("Indisponível");
}

// An amount that cataloguePrice turns into no price gives nullopt, which the card receives as it
// is.
std::optional<double> price(const std::optional<QString>& amount) {
    const std::optional<Money> price = cataloguePrice(amount);
    return price ? std::optional(price->toDouble()) : std::nullopt;
}

} // namespace

// The failure notice sits at index 0 of the layout and the stretch after it; display later inserts
// the content at index 1, between them.
QuickPickCards::QuickPickCards(QWidget* parent)
    : QWidget(parent), m_failure(new widgets::FailureNotice(QStringLiteral("quickPickFailure"))) {
    setObjectName(QStringLiteral("quickPickCards"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_failure);
    layout->addStretch(); // room the cards leave stays below them
    connect(m_failure, &widgets::FailureNotice::retryRequested, this, &QuickPickCards::retryRequested);
    // m_built is still false here, so this call builds the placeholder layout at once, with no
    // failure shown.
    display({}, {}, {});
}

void QuickPickCards::display(const QList<Product>& products, const QList<Service>& services,
                             const QString& failure) {
    // The notice gets the failure text on every call, before the early return below, so a failure
    // can appear or clear without the cards being rebuilt.
    m_failure->showFailure(failure);
    // Placeholders stand for lists on their way, never for lists that failed.
    const bool nothingCame = !failure.isEmpty() && products.isEmpty() && services.isEmpty();
    // Same lists as the built ones: the cards, their positions and their widths are kept and only
    // the content's visibility follows the new failure.
    if (m_built && products == m_products && services == m_services) {
        m_content->setVisible(!nothingCame);
        return;
    }
    m_built = true;
    m_products = products;
    m_services = services;
    // The registries point into the content about to be deleted; m_rowTileWidth goes back to empty
    // so the single-kind layouts, which never set it, get flowing rows and the plain
    // tenth-of-window width.
    m_windowSized.clear();
    m_rowTiles.clear();
    m_rowTileWidth.reset();
    QWidget* content = buildContent();
    if (m_content) {
        // replaceWidget hands back the old layout item, deleted here; the old content widget is
        // deleted next, taking its cards with it.
        delete layout()->replaceWidget(m_content, content); // the layout item of the old content
        delete m_content;
    } else {
        // Index 1 puts the first content between the failure notice and the trailing stretch.
        static_cast<QVBoxLayout*>(layout())->insertWidget(1, content);
    }
    // Shown at once rather than when the event loop next runs, so the new cards can be tapped
    // as soon as the lists are in the page's state.
    content->setVisible(!nothingCame);
    m_content = content;
    // Zeroing the applied widths makes applyCardWidth set widths on the new widgets even when the
    // area's width has not changed.
    m_appliedWidth = 0;
    m_appliedTileWidth = 0;
    applyCardWidth();
}

QWidget* QuickPickCards::buildContent() {
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    const int products = static_cast<int>(m_products.size());
    const int services = static_cast<int>(m_services.size());
    // No items at all: m_rowTileWidth holds 0, an engaged optional, so addCards lays the
    // placeholders on one line and cardWidth shares the width among five cards with no room kept
    // for a tile.
    if (products == 0 && services == 0) {
        m_rowTileWidth = 0;
        addHeading(layout, QStringLiteral("SERVIÇOS"), QStringLiteral("servicesHeading"));
        for (int row = 0; row < kPlaceholderRows; ++row) {
            std::vector<QWidget*> cards;
            for (int i = 0; i < kRowCards; ++i)
                cards.push_back(placeholder());
            addCards(layout, std::move(cards));
        }
    } else if (products > 0 && services > 0) {
        // Both lists filled: cardWidth keeps 150 for each row's tile before sharing out the rest
        // among the five cards.
        m_rowTileWidth = kMinimumTileWidth;
        addSection(layout, QStringLiteral("SERVIÇOS"), QStringLiteral("servicesHeading"),
                   rowOfFive(serviceCards(kRowCards), QStringLiteral("Serviços"),
                             QStringLiteral("serviceSearchTile")));
        addSection(layout, QStringLiteral("PRODUTOS"), QStringLiteral("productsHeading"),
                   rowOfFive(productCards(kRowCards), kProductsKind, QStringLiteral("productSearchTile")));
    } else if (products > 0) {
        std::vector<QWidget*> cards = productCards(kSingleKindCards);
        // The test uses the list's size, not the cards made: 20 products give 11 cards and then
        // the tile.
        if (products > kTileAfter) {
            // The compact products tile starts at the card size and joins m_windowSized, so its
            // width follows the cards from then on.
            QWidget* tile = searchTile(kProductsKind, QStringLiteral("productSearchTile"),
                                       QSize(cardWidth(), CardItem::kHeight), true);
            m_windowSized.push_back(tile);
            cards.push_back(tile);
        }
        addSection(layout, QStringLiteral("PRODUTOS"), QStringLiteral("productsHeading"), std::move(cards));
    } else {
        std::vector<QWidget*> cards = serviceCards(kSingleKindCards);
        // Unlike the products tile, this one stays 160 wide: it is in neither registry.
        if (services > kTileAfter)
            cards.push_back(searchTile(QStringLiteral("Serviços"), QStringLiteral("serviceSearchTile"),
                                       QSize(160, CardItem::kHeight), false));
        addSection(layout, QStringLiteral("SERVIÇOS"), QStringLiteral("servicesHeading"), std::move(cards));
    }
    return content;
}

void QuickPickCards::addSection(QVBoxLayout* layout, const QString& heading, const QString& name,
                                std::vector<QWidget*> cards) {
    addHeading(layout, heading, name);
    addCards(layout, std::move(cards));
}

void QuickPickCards::addHeading(QVBoxLayout* layout, const QString& heading, const QString& name) {
    auto* title = widgets::plainLabel(heading);
    title->setObjectName(name);
    QFont font;
    font.setPixelSize(18);
    font.setBold(true);
    title->setFont(font);
    layout->addWidget(title);
}

void QuickPickCards::addCards(QVBoxLayout* layout, std::vector<QWidget*> cards) {
    // The choice rests on whether the optional is engaged, not on its value, so the placeholder
    // layout's 0 still gives one-line rows.
    layout->addWidget(m_rowTileWidth ? oneLine(cards) : flowing(cards));
}

QWidget* QuickPickCards::flowing(const std::vector<QWidget*>& cards) {
    auto* row = new QWidget;
    auto* flow = new widgets::FlowLayout(row, kCardSpacing);
    for (QWidget* card : cards)
        flow->addWidget(card);
    return row;
}

QWidget* QuickPickCards::oneLine(const std::vector<QWidget*>& cards) {
    // Not a flow: until applyCardWidth follows a new width, the cards keep the widths of the last
    // one, and a flow asked its height at a slightly narrower width (the page's scroll bar shown)
    // would wrap them and claim more rows. The page's scroll area would show its bar for that
    // height, find the cards fitting once they follow, hide the bar, and so on without end. On one
    // line the row is as high at every width.
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(kCardSpacing);
    for (QWidget* card : cards)
        line->addWidget(card);
    // The trailing stretch keeps the cards at the left when the row is wider than they need.
    line->addStretch();
    // Nor may those widths keep the area from narrowing, as their sum as a minimum would.
    row->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return row;
}

std::vector<QWidget*> QuickPickCards::productCards(int count) {
    std::vector<QWidget*> cards;
    // At most `count` cards, fewer when the list is shorter; the index stays the item's position
    // in m_products.
    for (int i = 0; i < std::min(count, static_cast<int>(m_products.size())); ++i) {
        const Product& product = m_products[i];
        auto* card = new CardItem(product.name.value_or(QString()), stockText(product),
                                  product.photos.value_or(QString()), 1, price(product.amount),
                                  [this, i](double quantity) { emit productPicked(i, quantity); });
        card->setObjectName(QStringLiteral("productCard%1").arg(i));
        card->setFaded(!(product.available && *product.available > 0));
        m_windowSized.push_back(card);
        cards.push_back(card);
    }
    return cards;
}

std::vector<QWidget*> QuickPickCards::serviceCards(int count) {
    std::vector<QWidget*> cards;
    for (int i = 0; i < std::min(count, static_cast<int>(m_services.size())); ++i) {
        const Service& service = m_services[i];
        // Services show no stock line and are never faded.
        auto* card = new CardItem(service.name.value_or(QString()), QString(),
                                  service.photo_url.value_or(QString()), 1, price(service.amount),
                                  [this, i](double quantity) { emit servicePicked(i, quantity); });
        card->setObjectName(QStringLiteral("serviceCard%1").arg(i));
        m_windowSized.push_back(card);
        cards.push_back(card);
    }
    return cards;
}

std::vector<QWidget*> QuickPickCards::rowOfFive(std::vector<QWidget*> cards, const QString& kind,
                                                const QString& tileName) {
    // Example: 3 services give 3 cards, 2 placeholders and the tile, six widgets in all.
    while (cards.size() < kRowCards)
        cards.push_back(placeholder());
    QWidget* tile = searchTile(kind, tileName, QSize(kTileWidth, CardItem::kHeight), false);
    // Tiles go in m_rowTiles rather than m_windowSized, so applyCardWidth gives them the tile
    // width, not the card width.
    m_rowTiles.push_back(tile);
    cards.push_back(tile);
    return cards;
}

QWidget* QuickPickCards::placeholder() {
    // The width taken here is only a start; registering the placeholder lets applyCardWidth update
    // it later.
    auto* card = new widgets::LoadingPlaceholder(QSize(cardWidth(), CardItem::kHeight), kCardRadius);
    card->setObjectName(QStringLiteral("placeholderCard"));
    m_windowSized.push_back(card);
    return card;
}

QWidget* QuickPickCards::searchTile(const QString& kind, const QString& name, QSize size, bool compact) {
    auto* tile = new SearchTile(kind, compact);
    tile->setObjectName(name);
    // A fixed size, so only applyCardWidth's setFixedWidth changes the width of a registered tile
    // afterwards.
    tile->setFixedSize(size);
    connect(tile, &SearchTile::tapped, this,
            kind == kProductsKind ? &QuickPickCards::productSearchTapped
                                  : &QuickPickCards::serviceSearchTapped);
    return tile;
}

int QuickPickCards::cardWidth() const {
    // The max keeps tenth at 110 or more, so the clamp below always has its low bound under its
    // high one. Example: a window 1400 wide gives 140.
    const int tenth = std::max(kMinimumCardWidth, window()->width() / 10);
    if (!m_rowTileWidth)
        return tenth;
    // Rows of five (and their search tile) stay whole in a narrow window: the cards give way.
    const int room = (width() - *m_rowTileWidth - kRowCards * kCardSpacing) / kRowCards;
    return std::clamp(room, kMinimumCardWidth, tenth);
}

void QuickPickCards::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyCardWidth();
}

void QuickPickCards::applyCardWidth() {
    const int cards = cardWidth();
    // The tile takes what the five cards and their spacing leave, between 150 and 200. Example:
    // width 900 with cards of 140 gives 900 − 730 = 170; width 1000 gives 270, cut to 200.
    const int tile = std::clamp(width() - kRowCards * (cards + kCardSpacing), kMinimumTileWidth, kTileWidth);
    // Resizes that change neither width touch no widget.
    if (cards == m_appliedWidth && tile == m_appliedTileWidth)
        return;
    m_appliedWidth = cards;
    m_appliedTileWidth = tile;
    for (QWidget* card : m_windowSized)
        card->setFixedWidth(cards);
    for (QWidget* row : m_rowTiles)
        row->setFixedWidth(tile);
}

} // namespace sales
