/*
 * Shows the point-of-sale page: quick-pick cards, the cart table, the side panel, the pay button
 * and the link bar. Every shown value lives in m_state, and refresh() redraws all widgets from it
 * after each change. Items reach the cart from the cards, from barcodes (a keyboard-wedge scan or
 * a typed code) and from the static addRow, which forwards to the page held in g_livePage. On
 * construction the page reads the operator from storage, loads products and services, and checks
 * for an open cashier. pay() needs a checked open cashier, a professional, an operator and rows
 * before it opens SalesModal; the modal's callbacks then move cartSale through Posting to Made,
 * Open or Unconfirmed. Dialog callbacks capture a QPointer, so they do nothing once the page is
 * gone.
 */
#include "app/views/sales/sales_page.h"

#include "app/navigator.h"
#include "app/views/cashier/open_cash_modal.h"
#include "app/views/cashier/position_modal.h"
#include "app/views/sales/cart_table.h"
#include "app/views/sales/cod_modal.h"
#include "app/views/sales/courtesy_dialog.h"
#include "app/views/sales/discount_dialog.h"
#include "app/views/sales/kg_modal.h"
#include "app/views/sales/link_bar.h"
#include "app/views/sales/modal_products.h"
#include "app/views/sales/modal_professional.h"
#include "app/views/sales/modal_sales_type.h"
#include "app/views/sales/modal_services.h"
#include "app/views/sales/quick_pick_cards.h"
#include "app/views/sales/remove_item_dialog.h"
#include "app/views/sales/sale_status_band.h"
#include "app/views/sales/sales_modal.h"
#include "app/views/sales/sales_panel.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/keyboard_wedge_listener.h"
#include "app/widgets/red_cross_notice.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/records/catalogue_price.h"
#include "core/runtime/scheduler.h"
#include "core/session/session_save_failure.h"
#include "core/session/storage_service.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sales {

// What a product needs before it can be a cart row.
struct ProductLine {
    QString name;
    // Read through cataloguePrice and refused when below zero.
    double price = 0;
    qint64 id = 0;
    // The product's stock, carried into the cart row.
    double available = 0;
    // A weighed product asks for its weight in kGModal before it becomes a row.
    bool byWeight = false;
};

namespace {

// Each shown code schedules its own clearing after this long.
constexpr auto kCodeShownFor = std::chrono::seconds(5);
const QString kInvalidCode = QStringLiteral("Código de barras inválido, tente novamente!");
const QString kUnreadablePrice = QStringLiteral("O produto veio com um preço que não pode ser lido.");
const QString kItemBeyondTheLimit = QStringLiteral(
    "O valor do item (quantidade × preço) passa do limite de uma venda; o item não foi adicionado.");
const QString kCodeNotLookedUp = QStringLiteral("Não foi possível buscar o código de barras: ");
const QString kCashierNotChecked = QStringLiteral("Não foi possível verificar se há um caixa aberto: ");
const QString kCashierBeingChecked =
    QStringLiteral("Verificando se há um caixa aberto. Aguarde um instante.");
const QString kPositionNotLoaded = QStringLiteral("Não foi possível abrir a posição do caixa: ");
// The backend's answer for a code no product has.
constexpr int kUnknownCode = 404;
const QString kNoStock = QStringLiteral("Quantidade insuficiente no estoque!");

// Becomes null when the page is destroyed. It is set last in the constructor, so the most recently
// built page receives addRow.
QPointer<SalesPage> g_livePage;

// A product as a cart row, or why it cannot be one.
struct ProductRead {
    std::optional<ProductLine> line;
    bool priceUnreadable = false; // missing, not a number, or below zero; else the id or stock lacks
};

// The price is checked first, so an unreadable price is reported even when the id is missing. A
// missing id or stock gives an empty read with priceUnreadable false; pickProduct drops that
// silently, and a scan reports it as an invalid code.
ProductRead productLine(const Product& product) {
    const std::optional<Money> price = cataloguePrice(product.amount);
    if (!price || *price < Money())
        return {std::nullopt, true};
    if (!product.id || !product.available)
        return {};
    return {ProductLine{product.name.value_or(QString()), price->toDouble(), *product.id, *product.available,
                        product.capture_weight_on_scale.value_or(false)}};
}

// A barcode travels as a whole number, so "0789" is 789; anything else is no barcode.
std::optional<qint64> barcodeNumber(const QString& code) {
    // Only ASCII digits count: signs, spaces and every other character are turned away before the
    // conversion.
    const auto notDigit = [](QChar c) { return c.unicode() < u'0' || c.unicode() > u'9'; };
    if (code.isEmpty() || std::any_of(code.begin(), code.end(), notDigit))
        return std::nullopt;
    bool ok = false;
    const qint64 number = code.toLongLong(&ok);
    // Digits too many for qint64 (for example a 20-digit code) fail the conversion and are no
    // barcode.
    return ok ? std::optional(number) : std::nullopt;
}

std::optional<QString> storedText(QLatin1String key) {
    return StorageService::storage().read(QString(key)).text();
}

// Narrower than this, the panel beside the cart would squeeze it.
constexpr int kPanelBesideTheCartFrom = 1150;
// The pay button's fixed height in the wide layout, and its minimum height in the narrow one.
constexpr int kPayButtonHeight = 50;
// Added to the label's width to size the narrow button.
constexpr int kNarrowPayButtonPadding = 24;

QString payButtonStyle(int pixelSize) {
    return QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                          " border-radius: 4px; font-size: %2px; font-weight: 600; }"
                          "QPushButton:disabled { background: #A5C9A0; color: #F1F6F0; }")
        .arg(widgets::Theme::success().name())
        .arg(pixelSize);
}

} // namespace

SalesPage::SalesPage(QWidget* parent)
    : QWidget(parent), m_checkFailure(new widgets::FailureNotice(QStringLiteral("cashierCheckFailure"))),
      m_saleStatus(new SaleStatusBand), m_cards(new QuickPickCards), m_table(new CartTable),
      m_panel(new SalesPanel), m_payButton(new QPushButton(QStringLiteral("Realizar Pagamento"))),
      m_linkBar(new LinkBar), m_wedge(new widgets::KeyboardWedgeListener(this)),
      m_columns(new QBoxLayout(QBoxLayout::LeftToRight)), m_side(new QBoxLayout(QBoxLayout::TopToBottom)) {
    setObjectName(QStringLiteral("SalesPage"));
    m_state.operatorName = storedText(StorageService::kOperatorName);
    m_state.operatorId = StorageService::storage().read(QString(StorageService::kOperatorId)).integer();
    m_state.operatorPhoto = storedText(StorageService::kOperatorPhoto);
    // The professional starts as the logged-in operator, until another one is chosen.
    m_state.professionalName = m_state.operatorName;
    m_state.professionalId = m_state.operatorId;
    m_state.professionalPhoto = m_state.operatorPhoto;
    m_state.counterHold = SaleHold::instance().state();

    m_payButton->setObjectName(QStringLiteral("payButton"));
    m_payButton->setCursor(Qt::PointingHandCursor);

    auto* left = new QVBoxLayout;
    left->setSpacing(16);
    left->addWidget(m_checkFailure);
    left->addWidget(m_saleStatus);
    left->addWidget(m_cards);
    left->addWidget(m_table, 1);
    m_side->setSpacing(12);
    m_side->addWidget(m_panel);
    m_side->addWidget(m_payButton);
    m_side->addStretch();
    auto* content = new QWidget;
    content->setLayout(m_columns);
    m_columns->setContentsMargins(12, 10, 12, 0);
    m_columns->setSpacing(12);
    m_columns->addLayout(left);
    m_columns->addLayout(m_side);
    // Lays out for the present width; later resizes rearrange only when the width crosses
    // kPanelBesideTheCartFrom.
    arrangeForWidth(width());
    // A window narrower than the cart table needs scrolls instead of cutting it.
    auto* scroll = new QScrollArea;
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(0);
    layout->addWidget(scroll, 1);
    layout->addWidget(m_linkBar);

    connect(m_checkFailure, &widgets::FailureNotice::retryRequested, this, &SalesPage::checkCashier);
    connect(m_cards, &QuickPickCards::retryRequested, this, &SalesPage::fetchProducts);
    connect(m_cards, &QuickPickCards::productPicked, this, &SalesPage::pickProduct);
    connect(m_cards, &QuickPickCards::servicePicked, this, &SalesPage::pickService);
    connect(m_table, &CartTable::triggered, this, &SalesPage::rowAction);
    connect(m_payButton, &QPushButton::clicked, this, &SalesPage::pay);
    connect(&SaleHold::instance(), &SaleHold::changed, this, &SalesPage::counterHoldChanged);
    connect(m_saleStatus, &SaleStatusBand::newSaleRequested, this,
            [] { routes::Navigation::instance().replaceAllWithHome(0); });
    connect(m_linkBar, &LinkBar::positionTapped, this, &SalesPage::showPosition);
    connect(m_cards, &QuickPickCards::productSearchTapped, this, [] { ModalProducts::show(); });
    connect(m_cards, &QuickPickCards::serviceSearchTapped, this, [] { ModalServices::show(); });
    connect(m_linkBar, &LinkBar::professionalTapped, this, &SalesPage::chooseProfessional);
    connect(m_panel, &SalesPanel::professionalTapped, this, &SalesPage::chooseProfessional);
    connect(m_linkBar, &LinkBar::customerTapped, this, &SalesPage::chooseCustomer);
    connect(m_panel, &SalesPanel::customerTapped, this, &SalesPage::chooseCustomer);
    // A typed code goes straight to showCode, without the visibility and top-dialog checks that
    // scanned() applies to wedge scans.
    connect(m_linkBar, &LinkBar::insertCodeTapped, this, [this] {
        codModal::show([page = QPointer(this)](const QString& code) {
            if (page)
                page->showCode(code);
        });
    });
    connect(m_wedge, &widgets::KeyboardWedgeListener::scanned, this, &SalesPage::scanned);

    // refresh() draws the empty state before either request answers.
    refresh();
    fetchProducts();
    checkCashier();
    g_livePage = this;
}

void SalesPage::addRow(const QString& name, double quantity, double amount, qint64 itemId,
                       const QString& itemType, qint64 courtesy, double available,
                       std::optional<bool> weightScale) {
    // Does nothing while no page is alive.
    if (g_livePage)
        g_livePage->addRowToCart(name, quantity, amount, itemId, itemType, courtesy, available, weightScale);
}

void SalesPage::addRowToCart(const QString& name, double quantity, double amount, qint64 itemId,
                             const QString& itemType, qint64 courtesy, double available,
                             std::optional<bool> weightScale) {
    // While the cart is locked, additions are dropped silently.
    if (m_state.cartLocked())
        return;
    const std::optional<int> index =
        m_state.cartRows.add(name, quantity, amount, itemId, itemType, courtesy, available, weightScale);
    // The cart refuses a row whose amount would pass the sale's limit.
    if (!index) {
        showScanNotice(kItemBeyondTheLimit);
        return;
    }
    refresh();
    // Brings the new or updated row into view.
    m_table->showRow(*index);
}

// Every change to m_state is followed by this call, because the widgets keep nothing of their own.
void SalesPage::refresh() {
    m_checkFailure->showFailure(m_state.cashierCheckFailure);
    m_saleStatus->display(m_state.cartSale, m_state.counterHold);
    m_payButton->setEnabled(!m_state.paymentRefused());
    m_cards->setEnabled(!m_state.cartLocked());
    m_table->setEnabled(!m_state.cartLocked());
    m_cards->display(m_state.cardProducts, m_state.cardServices, m_state.cardsFailure);
    m_table->display(m_state.cartRows);
    m_panel->display(m_state);
    m_linkBar->display(m_state.scannedCode);
}

void SalesPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    arrangeForWidth(width());
    // The cart table is capped at 60% of the window height, for example 480 px in an 800 px
    // window.
    m_table->setMaximumHeight(window()->height() * 6 / 10);
}

void SalesPage::arrangeForWidth(int width) {
    // Example: at 1100 px the left column sits above the side column, and the panel sits beside
    // the pay button.
    const bool narrow = width < kPanelBesideTheCartFrom;
    // Nothing is rebuilt unless the width crosses the threshold.
    if (m_narrow == narrow)
        return;
    m_narrow = narrow;
    m_panel->setCompact(narrow);
    m_columns->setDirection(narrow ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    m_side->setDirection(narrow ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    m_columns->setStretch(0, narrow ? 1 : 6);
    // Wide layout: cart and side share the width 6 to 3.
    m_columns->setStretch(1, narrow ? 0 : 3);
    m_side->setStretch(0, narrow ? 1 : 0);
    // Index 2 of m_side is the stretch added after the pay button.
    m_side->setStretch(2, 0);
    m_payButton->setStyleSheet(payButtonStyle(narrow ? 15 : 18));
    // Polishing first makes fontMetrics reflect the new 15 px font before the width is measured.
    m_payButton->ensurePolished();
    if (narrow) {
        m_payButton->setFixedWidth(m_payButton->fontMetrics().horizontalAdvance(m_payButton->text()) +
                                   kNarrowPayButtonPadding);
        m_payButton->setMinimumHeight(kPayButtonHeight);
        m_payButton->setMaximumHeight(QWIDGETSIZE_MAX);
        m_payButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    } else {
        // setFixedWidth set both the minimum and maximum width in the narrow layout, so both are
        // reset here.
        m_payButton->setMinimumWidth(0);
        m_payButton->setMaximumWidth(QWIDGETSIZE_MAX);
        m_payButton->setFixedHeight(kPayButtonHeight);
        m_payButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
}

void SalesPage::fetchProducts() {
    // Shared by both requests; the cards show the message with a retry.
    const auto failed = [this](const ApiError& error) {
        m_state.cardsFailure = widgets::loggedLoadFailure(QStringLiteral("os produtos e serviços"), error);
        refresh();
    };
    m_cardsRequest.then<QList<Product>>(
        ApiService::getProductsLimit(), this, [this, failed](const ApiResult<QList<Product>>& products) {
            if (!products.ok())
                return failed(products.error());
            // Services are requested only after products arrive. The cards change only when both
            // lists are in, so they never pair new products with old services.
            ApiService::getServices().then(
                this, [this, failed, products](const ApiResult<QList<Service>>& services) {
                    if (!services.ok())
                        return failed(services.error());
                    m_state.cardProducts = products.value();
                    m_state.cardServices = services.value();
                    m_state.cardsFailure.clear();
                    refresh();
                });
        });
}

void SalesPage::checkCashier() {
    m_checkRequest.then<QList<CheckCashier>>(ApiService::checkCashier(), this,
                                             [this](const ApiResult<QList<CheckCashier>>& answer) {
                                                 if (answer.ok())
                                                     takeCashierCheck(answer.value());
                                                 else
                                                     cashierCheckFailed(answer.error());
                                             });
}

void SalesPage::cashierCheckFailed(const ApiError& error) {
    // A check that failed says nothing of the cashier: what was known stays known.
    qWarning() << "Open cashier not checked:" << error.message;
    // The reason shows in m_checkFailure together with a retry. The previous check is kept.
    m_state.cashierCheckFailure = kCashierNotChecked + error.reason();
    refresh();
}

// Reruns `then` only when the fresh check finds an open cashier. If none is open, takeCashierCheck
// offers to open one and `then` does not run.
void SalesPage::checkAgainBeforeOpening(void (SalesPage::*then)()) {
    m_checkRequest.then<QList<CheckCashier>>(ApiService::checkCashier(), this,
                                             [this, then](const ApiResult<QList<CheckCashier>>& answer) {
                                                 if (!answer.ok()) {
                                                     cashierCheckFailed(answer.error());
                                                     // A notice is shown too, because this check follows
                                                     // a button the operator pressed.
                                                     showNotice({}, m_state.cashierCheckFailure);
                                                     return;
                                                 }
                                                 takeCashierCheck(answer.value());
                                                 if (hasOpenCashier())
                                                     (this->*then)();
                                             });
}

void SalesPage::takeCashierCheck(const QList<CheckCashier>& check) {
    m_state.cashierCheckFailure.clear();
    m_state.cashierCheck = check;
    refresh();
    // An absent id counts as no open cashier.
    const qint64 id = m_state.cashierCheck.front().id.value_or(CheckCashier::kNoOpenCashier);
    if (id == CheckCashier::kNoOpenCashier)
        offerToOpenCashier();
    // The id is stored even when it is the no-open-cashier value.
    writeOrTell(StorageService::kCashierId, id);
}

void SalesPage::offerToOpenCashier() {
    // An opening refused because a cashier is open after all brings that cashier here, so the
    // page stops offering to open one.
    cashier::OpenCashModal::show([page = QPointer(this)](const QList<CheckCashier>& check) {
        if (page)
            page->takeCashierCheck(check);
    });
}

// False before any check answered, and when the first entry has no id or holds kNoOpenCashier.
bool SalesPage::hasOpenCashier() const {
    return !m_state.cashierCheck.isEmpty() &&
           m_state.cashierCheck.front().id.value_or(CheckCashier::kNoOpenCashier) !=
               CheckCashier::kNoOpenCashier;
}

void SalesPage::chooseProfessional() {
    // The professional and the customer cannot change while the cart is locked.
    if (m_state.cartLocked())
        return;
    ModalProfessional::show([page = QPointer(this)](qint64 id, const QString& name, const QString& photo) {
        if (page)
            page->handleSelectedProfessional(id, name, photo);
    });
}

void SalesPage::chooseCustomer() {
    if (m_state.cartLocked())
        return;
    ModalSalesType::show([page = QPointer(this)](std::optional<qint64> id, const QString& name) {
        if (page)
            page->handleSelectedCustomer(id, name);
    });
}

void SalesPage::handleSelectedProfessional(qint64 id, const QString& name, const QString& photo) {
    m_state.professionalId = id;
    m_state.professionalName = name;
    m_state.professionalPhoto = photo;
    refresh();
}

void SalesPage::handleSelectedCustomer(std::optional<qint64> id, const QString& name) {
    m_state.customerId = id;
    m_state.customerName = name;
    refresh();
}

void SalesPage::pickProduct(int index, double quantity) {
    // An index outside the loaded cards is ignored.
    if (index < 0 || index >= m_state.cardProducts.size())
        return;
    const Product& product = m_state.cardProducts[index];
    // Stock is checked before the price: missing or zero stock gives the no-stock notice.
    if (!(product.available && *product.available > 0)) {
        showNotice({}, kNoStock);
        return;
    }
    const ProductRead read = productLine(product);
    // A missing id or stock adds nothing and shows no notice.
    if (read.line)
        addProduct(*read.line, quantity);
    else if (read.priceUnreadable)
        showNotice({}, kUnreadablePrice);
}

void SalesPage::addProduct(const ProductLine& line, double quantity) {
    if (!line.byWeight) {
        // Not weighed: added with the quantity picked on the card.
        addRowToCart(line.name, quantity, line.price, line.id, CartRow::kProduct, 0, line.available, false);
        return;
    }
    // The weight goes to the product this dialog was opened for, whatever is looked up meanwhile.
    kGModal::show(quantity, [page = QPointer(this), line](double weight) {
        if (page)
            page->addRowToCart(line.name, weight, line.price, line.id, CartRow::kProduct, 0, line.available,
                               true);
        return true;
    });
}

void SalesPage::pickService(int index, double quantity) {
    // A service with no id or an unreadable price is skipped without a notice. Services go in with
    // no stock and with their courtesy id.
    if (index < 0 || index >= m_state.cardServices.size())
        return;
    const Service& service = m_state.cardServices[index];
    const std::optional<Money> price = cataloguePrice(service.amount);
    if (!service.id || !price)
        return;
    addRowToCart(service.name.value_or(QString()), quantity, price->toDouble(), *service.id,
                 CartRow::kService, service.courtesy_id.value_or(0), 0, false);
}

void SalesPage::scanned(const QString& code) {
    // Scans count only under a Navigator and while the barcode area is visible.
    auto* navigator = dynamic_cast<routes::Navigator*>(&routes::Navigation::instance());
    if (!navigator || !m_linkBar->barcodeArea()->isVisible())
        return;
    // The message a scan left gives way to the next scan: the operator scans again without
    // putting the scanner down.
    if (m_scanNotice && navigator->topWidget() == m_scanNotice)
        navigator->closeDialog(m_scanNoticeId);
    // Any other dialog over the page takes the keys for itself: a code typed into it is no scan.
    if (navigator->topWidget() == navigator->currentPage())
        showCode(code);
}

void SalesPage::showCode(const QString& code) {
    // The code shows in the link bar.
    m_state.scannedCode = code;
    refresh();
    // Each code clears what is shown when its own time is up, even a later code.
    runtime::Scheduler::instance().after(kCodeShownFor, this, [this] {
        m_state.scannedCode.reset();
        refresh();
    });
    // A code that is not all digits shows the invalid notice and sends no request.
    if (const std::optional<qint64> number = barcodeNumber(code))
        fetchProductBarCode(*number);
    else
        showScanNotice(kInvalidCode);
}

void SalesPage::fetchProductBarCode(qint64 code) {
    ApiService::getProductBarCode(code).then(this, [this](const ApiResult<QList<Product>>& answer) {
        // A 404 counts as an unknown code, like an empty answer; any other error shows its reason.
        if (!answer.ok() && answer.error().status != kUnknownCode) {
            qWarning() << "Barcode not looked up:" << answer.error().message;
            showScanNotice(kCodeNotLookedUp + answer.error().reason());
            return;
        }
        if (!answer.ok() || answer.value().isEmpty()) {
            showScanNotice(kInvalidCode);
            return;
        }
        // The answer is kept, and only its first product is used.
        m_state.barcodeProducts = answer.value();
        const ProductRead read = productLine(m_state.barcodeProducts.front());
        if (read.line)
            addProduct(*read.line, 1);
        else
            showScanNotice(read.priceUnreadable ? kUnreadablePrice : kInvalidCode);
    });
}

void SalesPage::rowAction(CartTableRow::Action action, int index) {
    // Row actions are ignored while the cart is locked.
    if (m_state.cartLocked())
        return;
    switch (action) {
    case CartTableRow::Action::Plus:
        // A failed increase still refreshes, so the table shows the row unchanged.
        if (!m_state.cartRows.increaseQuantity(index))
            showNotice({}, kItemBeyondTheLimit);
        refresh();
        break;
    case CartTableRow::Action::Minus:
        m_state.cartRows.decreaseQuantity(index);
        refresh();
        break;
    case CartTableRow::Action::Remove:
        askToRemove(index);
        break;
    case CartTableRow::Action::Courtesy:
        offerCourtesy(index);
        break;
    case CartTableRow::Action::Discount:
        offerDiscount(index);
        break;
    }
}

// The three callbacks capture the index. When they run, they act on whatever row is at that index,
// and only while the page lives.
SalesPage::RowDiscount SalesPage::rowDiscount(int index) {
    const CartRow& row = m_state.cartRows.at(index);
    QPointer page(this);
    return {row.discount.toDouble(),
            row.subtotal.toDouble(),
            row.discount_reason,
            [page, index](double value) {
                if (page) {
                    // The dialog's double becomes Money before the row takes it.
                    page->m_state.cartRows.setDiscount(index, Money::of(value));
                    page->refresh();
                }
            },
            [page, index](int) {
                if (page) {
                    page->m_state.cartRows.recomputeSubtotal(index);
                    page->refresh();
                }
            },
            [page, index](const QString& reason) {
                if (page) {
                    page->m_state.cartRows.setDiscountReason(index, reason);
                    page->refresh();
                }
            }};
}

void SalesPage::offerDiscount(int index) {
    const RowDiscount row = rowDiscount(index);
    DiscountDialog::show(row.onValue, row.onDone, row.onReason, row.discount, row.maxDiscount,
                         row.discountReason, true);
}

void SalesPage::askToRemove(int index) {
    auto* dialog = new RemoveItemDialog(m_state.cartRows.at(index).name);
    // Confirming removes the row found at that index at the moment of confirmation.
    connect(dialog, &RemoveItemDialog::confirmed, this, [this, index] {
        m_state.cartRows.remove(index);
        refresh();
    });
    routes::Navigator::instance().showClosable(dialog, true);
}

void SalesPage::offerCourtesy(int index) {
    auto* dialog = new CourtesyDialog;
    connect(dialog, &CourtesyDialog::ownAccountChosen, this, [this, index] {
        m_state.cartRows.applyCourtesy(index);
        refresh();
    });
    routes::Navigator::instance().showClosable(dialog, true);
}

// True once any check has answered. Until then, the notice says to wait, or gives the last
// failure.
bool SalesPage::cashierChecked() {
    if (!m_state.cashierCheck.isEmpty())
        return true;
    showNotice({},
               m_state.cashierCheckFailure.isEmpty() ? kCashierBeingChecked : m_state.cashierCheckFailure);
    return false;
}

// Checks run in order: a refused payment, then the cashier check, then an open cashier, then the
// required fields, and only after all of them the payment dialog opens.
void SalesPage::pay() {
    if (m_state.paymentRefused())
        return;
    // No sale is started without an open cashier, nor a cashier offered before the check said
    // that none is open.
    if (!cashierChecked())
        return;
    if (!hasOpenCashier()) {
        checkAgainBeforeOpening(&SalesPage::pay);
        return;
    }
    QString missing;
    // Missing fields are joined into one notice. Example: no professional and an empty cart give
    // "Por favor, preencha o campo 'Profissional' Produto/Serviço".
    if (!m_state.professionalId)
        missing += QStringLiteral("'Profissional' ");
    if (!m_state.operatorId)
        missing += QStringLiteral("'Operador' ");
    if (m_state.cartRows.empty())
        missing += QStringLiteral("Produto/Serviço");
    if (!missing.isEmpty()) {
        showNotice(QStringLiteral("Campos Vazios"), QStringLiteral("Por favor, preencha o campo ") + missing);
        return;
    }
    // The post outlives the payment dialog, and its outcome may come after this page is gone.
    SalesModal::show(
        [page = QPointer(this)] {
            if (page)
                page->saleHandedOver();
        },
        m_state.cartRows.rows(), m_state.professionalId, m_state.operatorId, m_state.cashierCheck.front().id,
        m_state.customerId,
        [page = QPointer(this)](SalesController::PostOutcome outcome) {
            if (page)
                page->salePosted(outcome);
        });
}

// Posting lasts until the controller reports how the post ended.
void SalesPage::saleHandedOver() {
    m_state.cartSale = CartSale::Posting;
    refresh();
}

// A sale not made gives the cart back as Open. An unknown outcome leaves it Unconfirmed until the
// counter hold is released.
void SalesPage::salePosted(SalesController::PostOutcome outcome) {
    switch (outcome) {
    case SalesController::PostOutcome::Made:
        m_state.cartSale = CartSale::Made;
        break;
    case SalesController::PostOutcome::NotMade:
        m_state.cartSale = CartSale::Open;
        break;
    case SalesController::PostOutcome::Unknown:
        m_state.cartSale = CartSale::Unconfirmed;
        break;
    }
    refresh();
}

void SalesPage::counterHoldChanged() {
    m_state.counterHold = SaleHold::instance().state();
    // Released: the sale that may have been made was checked, and this page's cart is the
    // operator's again.
    if (m_state.counterHold == SaleHold::State::Idle && m_state.cartSale == CartSale::Unconfirmed)
        m_state.cartSale = CartSale::Open;
    refresh();
}

void SalesPage::showPosition() {
    if (!cashierChecked())
        return;
    if (!hasOpenCashier()) {
        checkAgainBeforeOpening(&SalesPage::showPosition);
        return;
    }
    // The position is the one of the cashier this page checked when it started; the dialog
    // gets the check as the backend answers it now.
    const qint64 cashierId = m_state.cashierCheck.front().id.value_or(CheckCashier::kNoOpenCashier);
    ApiService::checkCashier().then(this, [this, cashierId](const ApiResult<QList<CheckCashier>>& check) {
        if (!check.ok())
            return positionFailed(check.error());
        // If the cashier has closed since, the page takes the new check, which offers to open one,
        // and no position is shown.
        if (check.value().front().id == CheckCashier::kNoOpenCashier) {
            // Closed since the page checked: the page learns it, as at its start.
            return takeCashierCheck(check.value());
        }
        // The position dialog gets the fresh check, not m_state's.
        ApiService::getCashierPosition(cashierId).then(
            this, [this, checks = check.value()](const ApiResult<QList<PositionCashier>>& position) {
                if (position.ok())
                    cashier::PositionModal::show(position.value(), checks);
                else
                    positionFailed(position.error());
            });
    });
}

void SalesPage::positionFailed(const ApiError& error) {
    qWarning() << "Cashier position not shown:" << error.message;
    showNotice({}, kPositionNotLoaded + error.reason());
}

// The title may be empty; the notice closes on request.
void SalesPage::showNotice(const QString& title, const QString& message) {
    routes::Navigator::instance().showClosable(new widgets::RedCrossNotice(title, message), true);
}

// The notice and its id are kept so scanned() can close it when it is still on top at the next
// scan.
void SalesPage::showScanNotice(const QString& message) {
    auto* notice = new widgets::RedCrossNotice(message);
    m_scanNoticeId = routes::Navigator::instance().showClosable(notice, true);
    m_scanNotice = notice;
}

} // namespace sales
