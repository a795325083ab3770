/*
 * Payment dialog for a cart: the operator types an amount, presses a payment method to add a
 * payment of it, may apply a general discount, and finishes the sale, which is posted through
 * SalesController. Amounts, payments and their rules live in m_state; each handler changes m_state
 * and then calls refresh, which shows the state back in the field, the error, the method buttons,
 * the payments pane and the finish button. Payment methods arrive from ApiService::getPayment, and
 * buttons are built from each successful result. The window width read at construction fixes the
 * layout: three fixed-width buttons a row and larger fonts, or two shared-width buttons and
 * smaller ones.
 */
#include "app/views/sales/sales_modal.h"

#include "app/navigator.h"
#include "app/views/sales/credit_dialog.h"
#include "app/views/sales/discount_dialog.h"
#include "app/views/sales/payments_pane.h"
#include "app/widgets/custom_number_text_input_formatter.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/fitted_scroll_area.h"
#include "app/widgets/label_fit.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr int kMethodsPerRow = 3;
// 200 is the least width of a roomy method button and oneLineWidth's fallback; 80 is every
// button's height.
constexpr QSize kMethodSize{200, 80};
constexpr int kMethodSpacing = 12;
constexpr int kMethodBoxHeight = 500;
constexpr int kHistoryWidth = 400;
constexpr int kAmountPixelSize = 80;
// A window narrower than three methods of 200 and a history of 400 need takes two methods to a
// row sharing the width, their names on two lines where needed, a history of 340 and a
// smaller amount.
constexpr int kRoomyWindowWidth = 1160;
constexpr int kNarrowMethodsPerRow = 2;
constexpr int kNarrowHistoryWidth = 340;
constexpr int kNarrowAmountPixelSize = 64;
// The smallest the amount's font gets to show a long amount whole, and what the field keeps
// beside its text (its margins and the caret).
constexpr int kSmallestAmountPixelSize = 24;
constexpr int kAmountTextMargins = 8;
const QColor kFinishColour = QColor::fromRgba(0xFF148605);
// What the amount field shows once nothing is due; typing there changes nothing.
const QString kNothingDue = QStringLiteral("0,00");

// Read once, into m_roomy, by the constructor; a later change of window width does not change the
// dialog's layout.
bool roomyWindow() {
    return routes::Navigator::instance().width() >= kRoomyWindowWidth;
}

// A method's button; its name, in a label of its own, takes a second line when the button is
// too narrow for it.
QPushButton* methodButton(const Payment& method) {
    auto* button = new QPushButton;
    button->setObjectName(QStringLiteral("paymentMethod%1").arg(method.id.value_or(0)));
    button->setAccessibleName(method.name.value_or(QString()));
    button->setCursor(Qt::PointingHandCursor);
    // The keyboard stays in the amount field.
    button->setFocusPolicy(Qt::NoFocus);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; border: none; border-radius: 6px; }"
                       "QPushButton:pressed { background: %2; }"
                       "QPushButton:disabled { background: #B7C3C9; }"
                       "QLabel { color: white; font-size: 21px; background: transparent; }"
                       "QLabel:disabled { color: #EEF1F3; }")
            .arg(widgets::Theme::primary().name(), widgets::Theme::primary().darker(130).name()));
    auto* name = widgets::plainLabel(method.name.value_or(QString()));
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    // Clicks on the name pass through to the button under it.
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QVBoxLayout(button);
    layout->setContentsMargins(12, 4, 12, 4);
    layout->addWidget(name);
    return button;
}

// The width a method's name takes on one line, with the button's margins.
int oneLineWidth(const QPushButton& button) {
    const auto* name = button.findChild<QLabel*>();
    // The 24 is the label layout's left and right margins of 12 each; a button without a label
    // counts as 200.
    return name ? name->fontMetrics().horizontalAdvance(name->text()) + 24 : kMethodSize.width();
}

} // namespace

SalesModal::SalesModal(OnDone onDone, std::vector<CartRow> rows, std::optional<qint64> professionalId,
                       std::optional<qint64> operatorId, std::optional<qint64> cashierId,
                       std::optional<qint64> customerId, SalesController::OnPosted onPosted, QWidget* parent)
    : DialogCard(parent), m_onDone(std::move(onDone)), m_rows(std::move(rows)),
      m_professionalId(professionalId), m_operatorId(operatorId), m_cashierId(cashierId),
      m_customerId(customerId), m_onPosted(std::move(onPosted)), m_state(SalesModalState::start(m_rows)),
      m_salesController(new SalesController(this)), m_roomy(roomyWindow()),
      m_payments(new PaymentsPane(m_roomy ? kHistoryWidth : kNarrowHistoryWidth)) {
    setObjectName(QStringLiteral("salesModal"));
    if (!m_roomy)
        setMinimumWidth(routes::Navigator::instance().width() * 95 / 100); // all the room there is
    connect(m_payments, &PaymentsPane::removeRequested, this, &SalesModal::removePayment);
    connect(m_payments, &PaymentsPane::generalDiscountRequested, this, &SalesModal::openGeneralDiscount);

    auto* panes = new QHBoxLayout;
    panes->setSpacing(20);
    panes->addWidget(buildAmountPane(), 7);
    panes->addWidget(m_payments, 3, Qt::AlignTop);
    cardLayout()->addWidget(widgets::dialogTitle(QStringLiteral("EFETUAR PAGAMENTO DO PEDIDO DE VENDA"), 22));
    cardLayout()->addLayout(panes);
    cardLayout()->addWidget(buildActions());
    // Focus given to the dialog goes to the amount field.
    setFocusProxy(m_amount);
    // The first refresh runs with no method buttons yet; fetchPaymentMethods adds them when the
    // list arrives.
    refresh();
    fetchPaymentMethods();
}

void SalesModal::show(OnDone onDone, std::vector<CartRow> rows, std::optional<qint64> professionalId,
                      std::optional<qint64> operatorId, std::optional<qint64> cashierId,
                      std::optional<qint64> customerId, SalesController::OnPosted onPosted) {
    // The modal is made without a parent and handed to the navigator to show.
    routes::Navigator::instance().showClosable(new SalesModal(std::move(onDone), std::move(rows),
                                                              professionalId, operatorId, cashierId,
                                                              customerId, std::move(onPosted)),
                                               true);
}

QWidget* SalesModal::buildAmountPane() {
    m_amount = new QLineEdit;
    m_amount->setObjectName(QStringLiteral("amountField"));
    m_amount->setFrame(false);
    m_amount->setAlignment(Qt::AlignCenter);
    m_amount->setInputMethodHints(Qt::ImhDigitsOnly);
    m_amount->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    QFont amountFont = m_amount->font();
    amountFont.setPixelSize(amountPixelSize());
    m_amount->setFont(amountFont);
    // A line edit asks for room for some 17 characters of its font: at this size, more than the
    // dialog has. It takes the width the methods below leave it, and keeps its height when a long
    // amount takes a smaller font.
    m_amount->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    // The height is fixed from the hint at the starting font, so fitAmount's smaller fonts never
    // make the field shorter.
    m_amount->setFixedHeight(m_amount->sizeHint().height());
    // The filter selects the text on a tap and refits the font whenever the field is resized.
    m_amount->installEventFilter(this);
    widgets::CustomNumberTextInputFormatter::install(m_amount,
                                                     widgets::CustomNumberTextInputFormatter::Variant::Money);
    // refresh blocks this signal while it writes the text, so only typing reaches amountEdited.
    connect(m_amount, &QLineEdit::textChanged, this, &SalesModal::amountEdited);
    auto* prefix = widgets::plainLabel(QStringLiteral("R$ "));
    prefix->setStyleSheet(QStringLiteral("font-size: 40px; color: #555555;"));
    auto* field = new QFrame;
    field->setObjectName(QStringLiteral("amountFrame"));
    field->setStyleSheet(QStringLiteral("#amountFrame { border: 1px solid #B0B8C0; border-radius: 6px;"
                                        " background: white; }"));
    auto* fieldRow = new QHBoxLayout(field);
    fieldRow->setContentsMargins(16, 4, 16, 4);
    fieldRow->addWidget(prefix);
    fieldRow->addWidget(m_amount, 1);
    m_amountError = widgets::plainLabel();
    m_amountError->setObjectName(QStringLiteral("amountFieldError"));
    m_amountError->setWordWrap(true);
    m_amountError->setStyleSheet(
        QStringLiteral("font-size: 16px; color: %1;").arg(widgets::Theme::danger().name()));
    m_amountError->hide();

    auto* methods = new QWidget;
    methods->setObjectName(QStringLiteral("paymentMethodRows"));
    methods->setStyleSheet(QStringLiteral("#paymentMethodRows { background: white; }"));
    if (m_roomy)
        methods->setMinimumWidth(kMethodsPerRow * kMethodSize.width() +
                                 (kMethodsPerRow - 1) * kMethodSpacing);
    m_methodRows = new QVBoxLayout(methods);
    m_methodRows->setContentsMargins(0, 0, 0, 0);
    m_methodRows->setSpacing(kMethodSpacing);
    auto* box = new widgets::FittedScrollArea(methods, kMethodBoxHeight);
    box->setObjectName(QStringLiteral("paymentMethods"));

    auto* pane = new QWidget;
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(16);
    m_methodsFailure = new widgets::FailureNotice(QStringLiteral("paymentMethodsFailure"));
    // Retry loads the list again.
    connect(m_methodsFailure, &widgets::FailureNotice::retryRequested, this,
            &SalesModal::fetchPaymentMethods);
    layout->addWidget(field);
    layout->addWidget(m_amountError);
    layout->addWidget(m_methodsFailure);
    layout->addWidget(box);
    layout->addStretch();
    return pane;
}

QWidget* SalesModal::buildActions() {
    QPushButton* cancel = textButton(QStringLiteral("Cancelar"), QStringLiteral("cancelPaymentButton"));
    connect(cancel, &QPushButton::clicked, this, &SalesModal::closeRequested);
    m_finish = new QPushButton(QStringLiteral("Finalizar venda"));
    m_finish->setObjectName(QStringLiteral("finishSaleButton"));
    m_finish->setMinimumSize(280, 60);
    m_finish->setCursor(Qt::PointingHandCursor);
    m_finish->setFocusPolicy(Qt::NoFocus);
    m_finish->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                           " border-radius: 6px; font-size: 20px; font-weight: 600; }"
                                           "QPushButton:disabled { background: #A5C9A0; color: #F1F6F0; }")
                                .arg(kFinishColour.name()));
    connect(m_finish, &QPushButton::clicked, this, &SalesModal::finishSale);
    auto* actions = new QWidget;
    auto* layout = new QHBoxLayout(actions);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(cancel);
    layout->addWidget(m_finish);
    return actions;
}

void SalesModal::showEvent(QShowEvent* event) {
    DialogCard::showEvent(event);
    // Only the first show selects the amount; later shows leave the field as it was.
    if (!m_shown) {
        m_shown = true;
        selectAmountLater();
    }
}

bool SalesModal::eventFilter(QObject* watched, QEvent* event) {
    // A tap in the field selects its whole text, once the click has placed the caret.
    if (watched == m_amount && event->type() == QEvent::MouseButtonRelease)
        QTimer::singleShot(0, m_amount, &QLineEdit::selectAll);
    // A new width changes the room the text has, so the font is fitted again.
    if (watched == m_amount && event->type() == QEvent::Resize)
        fitAmount();
    return DialogCard::eventFilter(watched, event);
}

int SalesModal::amountPixelSize() const {
    return m_roomy ? kAmountPixelSize : kNarrowAmountPixelSize;
}

void SalesModal::fitAmount() {
    // Every digit typed shows, a slip of many included: the font gives way rather than the first
    // digits scrolling out of sight.
    const int room = m_amount->contentsRect().width() - kAmountTextMargins;
    widgets::shrinkFontToFit(
        m_amount, amountPixelSize(), kSmallestAmountPixelSize,
        [&](const QFontMetrics& metrics) { return metrics.horizontalAdvance(m_amount->text()) <= room; });
}

void SalesModal::fetchPaymentMethods() {
    // A retry hides the old failure before the new request goes out.
    m_methodsFailure->hide();
    m_methodsRequest.then<QList<Payment>>(
        ApiService::getPayment(), this, [this](const ApiResult<QList<Payment>>& methods) {
            if (!methods.ok())
                return m_methodsFailure->showFailure(
                    widgets::loggedLoadFailure(QStringLiteral("as formas de pagamento"), methods.error()));
            m_state.paymentMethods = methods.value();
            buildMethodButtons();
            refresh();
        });
}

void SalesModal::buildMethodButtons() {
    const int perRow = m_roomy ? kMethodsPerRow : kNarrowMethodsPerRow;
    QHBoxLayout* row = nullptr;
    for (int i = 0; i < m_state.paymentMethods.size(); ++i) {
        const Payment& method = m_state.paymentMethods.at(i);
        // A new row starts at every perRow-th method, with a leading stretch. Example: 5 methods
        // three to a row give rows of 3 and 2, each closed by a stretch after its last button.
        if (i % perRow == 0) {
            row = new QHBoxLayout;
            row->setSpacing(kMethodSpacing);
            row->addStretch();
            m_methodRows->addLayout(row);
        }
        QPushButton* button = methodButton(method);
        connect(button, &QPushButton::clicked, this, [this, method] { methodPressed(method); });
        row->addWidget(button, 1);
        if (i % perRow == perRow - 1 || i == m_state.paymentMethods.size() - 1)
            row->addStretch();
        // The name is kept beside the button so refresh can ask m_state whether that method is
        // enabled.
        m_methodButtons.emplace_back(button, method.name.value_or(QString()));
    }
    if (!m_roomy) {
        // The row's width shared out; a last row of one keeps the width of the others.
        for (const auto& [button, name] : m_methodButtons) {
            button->setFixedHeight(kMethodSize.height());
            button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        }
        return;
    }
    // One width for all, that of the longest name.
    int width = kMethodSize.width();
    for (const auto& [button, name] : m_methodButtons)
        width = std::max(width, oneLineWidth(*button));
    for (const auto& [button, name] : m_methodButtons)
        button->setFixedSize(width, kMethodSize.height());
}

void SalesModal::methodPressed(const Payment& method) {
    // The method is selected and shown before the amount is read, so the amount passed on comes
    // from the updated state.
    m_state.selectMethod(method);
    refresh();
    const QString amountText = m_state.amountText();
    if (m_state.selectedMethodName == SalesModalState::kCreditCard) {
        // The modal may be closed while the card dialog is open; the QPointer turns the
        // confirmation into a no-op then.
        CreditDialog::show(amountText, [modal = QPointer(this)](const PaymentDetails& details) {
            if (modal)
                modal->onCardConfirmed(details);
        });
        return;
    }
    // Methods other than the credit card add their payment at once, with " " as parcels and no
    // NSU.
    onSubmitted(amountText, QStringLiteral(" "), std::nullopt);
}

void SalesModal::onCardConfirmed(const PaymentDetails& details) {
    refresh();
    // The amount is read again from the state when the card is confirmed, not taken from when the
    // method was pressed.
    onSubmitted(m_state.amountText(), details.parcels, details.nsu);
}

void SalesModal::onSubmitted(const QString& amountText, const QString& parcels,
                             const std::optional<QString>& nsu) {
    // A payment the state refuses changes nothing on screen.
    if (!m_state.addPayment(amountText, parcels, nsu))
        return;
    refresh();
    // The amount is selected again, ready for the next payment.
    selectAmountLater();
}

void SalesModal::removePayment(int index) {
    m_state.removePayment(index);
    refresh();
}

void SalesModal::openGeneralDiscount() {
    if (!m_state.takesGeneralDiscount())
        return;
    // The dialog gets the current discount and the fixed total as doubles; its other two callbacks
    // do nothing here.
    DiscountDialog::show(
        [modal = QPointer(this)](double value) {
            if (modal)
                modal->applyGeneralDiscount(Money::of(value));
        },
        [](int) {}, [](const QString&) {}, m_state.descSale.toDouble(), m_state.totalPriceFix.toDouble(),
        QString(), false);
}

void SalesModal::applyGeneralDiscount(Money value) {
    m_state.applyGeneralDiscount(value);
    refresh();
    selectAmountLater();
}

void SalesModal::finishSale() {
    // m_finished stops a second click from posting the sale twice; missing cashier, professional
    // or operator ids make the click do nothing.
    if (m_finished || !m_state.canFinish() || !m_cashierId || !m_professionalId || !m_operatorId)
        return;
    m_finished = true;
    m_finish->setEnabled(false);
    const SalesModalState::Posting sale = m_state.posting(m_rows);
    m_salesController->create(m_customerId, sale.total.toDouble(), sale.subtotal.toDouble(),
                              sale.discount.toDouble(), *m_cashierId, *m_professionalId, sale.payments,
                              sale.items, m_onPosted);
    // m_onDone runs and the close is asked for right after create returns; the outcome of the
    // posting goes to m_onPosted.
    if (m_onDone)
        m_onDone();
    emit closeRequested();
}

void SalesModal::amountEdited() {
    // The field is read-only while nothing is due, and its "0,00" must not become the typed value.
    if (m_amount->isReadOnly())
        return;
    // The field's own text: the formatter rewrites it while the typed text is still being told.
    m_state.valueText = m_amount->text();
    refresh();
}

void SalesModal::selectAmountLater() {
    // Deferred to the event loop, so focus and selection land after the current show or refresh;
    // the timer belongs to the field and is dropped if the field goes first.
    QTimer::singleShot(0, m_amount, [field = m_amount] {
        field->setFocus();
        field->selectAll();
    });
}

void SalesModal::refresh() {
    const bool somethingDue = m_state.somethingDue();
    // Nothing due shows "0,00" in a read-only field; otherwise the field shows the state's typed
    // value.
    const QString shown = somethingDue ? m_state.valueText : kNothingDue;
    m_amount->setReadOnly(!somethingDue);
    if (m_amount->text() != shown) {
        // Without the blocker, writing the text would come back through amountEdited into the
        // state and call refresh again.
        const QSignalBlocker quiet(m_amount);
        m_amount->setText(shown);
    }
    fitAmount();
    const QString refusal = m_state.amountRefusal();
    m_amountError->setText(refusal);
    m_amountError->setVisible(!refusal.isEmpty());
    for (const auto& [button, name] : m_methodButtons)
        button->setEnabled(m_state.methodEnabled(name));
    m_payments->display(m_state);
    // Once the sale has been posted the button stays disabled, whatever the state allows.
    m_finish->setEnabled(!m_finished && m_state.canFinish());
}

} // namespace sales
