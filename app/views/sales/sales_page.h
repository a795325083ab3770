#pragma once

#include "app/views/sales/cart_table_row.h"
#include "app/views/sales/sales_page_state.h"
#include "core/backend/latest_request.h"
#include "core/controllers/sales_controller.h"
#include "core/runtime/navigation.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QBoxLayout;
class QPushButton;

namespace widgets {
class FailureNotice;
class KeyboardWedgeListener;
} // namespace widgets

namespace sales {

class CartTable;
class LinkBar;
struct ProductLine;
class QuickPickCards;
class SalesPanel;
class SaleStatusBand;

// The sale screen, body 0 of the home page: quick-pick cards and the cart at the left, the
// panel with the operator, professional, customer and totals at the right, the payment button
// under it, and the link bar at the bottom. At its start it loads the card lists, checks that
// a cashier is open (asking to open one when none is) and becomes the live sales page that the
// pickers add to. A check or a list that fails says why over the page, with a retry; until the
// check has answered, the page neither takes a payment nor offers to open a cashier. Codes come from a
// keyboard-wedge scanner while the barcode area is on screen and no dialog covers the page (a message
// about the last scanned code gives way to the next one), or from "INSERIR CÓDIGO". Every change goes
// into the state, then refresh() draws it. From "Finalizar venda" until the sale's outcome is
// shown, and while a sale that may have been made is not yet checked, the cart is neither paid
// nor changed; and while the counter is held by a sale of any page (SaleHold), no page pays.
class SalesPage final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(SalesPage)

public:
    explicit SalesPage(QWidget* parent = nullptr);

    // Adds to the live sales page's cart (the one that started last); does nothing when that
    // page is gone.
    static void addRow(const QString& name, double quantity, double amount, qint64 itemId,
                       const QString& itemType, qint64 courtesy, double available,
                       std::optional<bool> weightScale);

    const SalesPageState& state() const { return m_state; }

    // What the pickers hand back: the professional who served, and the customer (no id and
    // "VENDA BALCÃO" for a counter sale).
    void handleSelectedProfessional(qint64 id, const QString& name, const QString& photo);
    void handleSelectedCustomer(std::optional<qint64> id, const QString& name);

    // What the item discount dialog is given for a row: the row's discount, its subtotal as the
    // largest discount, its reason, and the three callbacks it calls in this order when applied.
    struct RowDiscount {
        double discount = 0;
        double maxDiscount = 0;
        QString discountReason;
        std::function<void(double)> onValue;
        std::function<void(int)> onDone;
        std::function<void(const QString&)> onReason;
    };
    RowDiscount rowDiscount(int index);

    // Draws the state.
    void refresh();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Beside the cart in a wide window, the panel and the payment button go under it, as one
    // bar, in a narrow one (the 800-pixel window the application opens with).
    void arrangeForWidth(int width);
    void fetchProducts();
    void checkCashier();
    // Takes the answer of the open-cashier check; offers to open a cashier when none is open.
    void takeCashierCheck(const QList<CheckCashier>& check);
    void cashierCheckFailed(const ApiError& error);
    // No cashier was open when the page last checked, but an opening whose outcome could not be
    // known, or one made at another workstation, may have opened one since: the backend is asked
    // again before an opening is offered, and `then` goes on once a cashier is open.
    void checkAgainBeforeOpening(void (SalesPage::*then)());
    void offerToOpenCashier();
    bool hasOpenCashier() const;
    // Whether the check answered; when not, says why no payment or position can start.
    bool cashierChecked();
    // Opens the professional or the customer picker, whose pick comes back to this page.
    void chooseProfessional();
    void chooseCustomer();
    void addRowToCart(const QString& name, double quantity, double amount, qint64 itemId,
                      const QString& itemType, qint64 courtesy, double available,
                      std::optional<bool> weightScale);

    void pickProduct(int index, double quantity);
    // Adds the product at `quantity`, or, when it is sold by weight, at the weight asked for
    // with `quantity` in the scale dialog.
    void addProduct(const ProductLine& line, double quantity);
    void pickService(int index, double quantity);
    void scanned(const QString& code);
    void showCode(const QString& code);
    void fetchProductBarCode(qint64 code);

    void rowAction(CartTableRow::Action action, int index);
    void offerDiscount(int index);
    void askToRemove(int index);
    void offerCourtesy(int index);
    void pay();
    // The payment dialog handed the cart's sale over, and then how its post ended.
    void saleHandedOver();
    void salePosted(SalesController::PostOutcome outcome);
    // The counter was held or let go (from this page or any other).
    void counterHoldChanged();
    void showPosition();
    void positionFailed(const ApiError& error);
    void showNotice(const QString& title, const QString& message);
    // A notice about a scanned code, which the next scan closes.
    void showScanNotice(const QString& message);

    SalesPageState m_state;
    widgets::FailureNotice* m_checkFailure;
    SaleStatusBand* m_saleStatus;
    QuickPickCards* m_cards;
    CartTable* m_table;
    SalesPanel* m_panel;
    QPushButton* m_payButton;
    LinkBar* m_linkBar;
    widgets::KeyboardWedgeListener* m_wedge;
    QBoxLayout* m_columns;
    QBoxLayout* m_side;
    std::optional<bool> m_narrow;
    LatestRequest m_cardsRequest;
    LatestRequest m_checkRequest;
    QPointer<QWidget> m_scanNotice;
    routes::Navigation::DialogId m_scanNoticeId = 0;
};

} // namespace sales
