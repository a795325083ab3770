/*
 * Shows one coloured status line with buttons to release the counter's hold or start a new sale.
 * display maps the page's own cart state and the counter's hold to a Shown value through shownFor
 * and restyles only when that value changes; Nothing hides the band. The release button calls
 * SaleHold::instance() directly, while the new-sale button only re-emits newSaleRequested for the
 * page to act on.
 */
#include "app/views/sales/sale_status_band.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "core/controllers/sales_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sales {
namespace {

const QString kPosting = QStringLiteral("Registrando a venda…");
const QString kAnotherPosting =
    QStringLiteral("Registrando uma venda. Nenhum pagamento é recebido até que ela termine.");
const QString kMade = QStringLiteral("Venda registrada.");
const QString kRelease = QStringLiteral("Já conferi, liberar o pagamento");
const QString kNewSale = QStringLiteral("NOVA VENDA");

struct Look {
    QString text;
    const char* background;
    const char* border;
    const char* ink;
};

// Shared by Posting and AnotherPosting, which differ only in their text.
const Look kPostingLook{kPosting, "#E8F1F8", "#B9D3E8", "#0B3D5C"};

} // namespace

SaleStatusBand::SaleStatusBand(QWidget* parent)
    : QWidget(parent), m_text(widgets::plainLabel()),
      m_release(widgets::outlinedButton(kRelease, QStringLiteral("releasePaymentButton"),
                                        QColor(0x6D, 0x43, 0x00), QSize(0, 34))),
      m_newSale(widgets::outlinedButton(kNewSale, QStringLiteral("saleStatusNewSaleButton"),
                                        QColor(0x1B, 0x5E, 0x20), QSize(0, 34))) {
    setObjectName(QStringLiteral("saleStatus"));
    setAttribute(Qt::WA_StyledBackground);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    m_text->setObjectName(QStringLiteral("saleStatusText"));
    m_text->setWordWrap(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 8, 12, 8);
    layout->setSpacing(12);
    layout->addWidget(m_text, 1);
    layout->addWidget(m_release, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(m_newSale, 0, Qt::AlignRight | Qt::AlignVCenter);
    connect(m_release, &QPushButton::clicked, this, [] { SaleHold::instance().release(); });
    connect(m_newSale, &QPushButton::clicked, this, &SaleStatusBand::newSaleRequested);
    // Starts hidden; m_shown is still empty, so the first display applies whatever it gets,
    // Nothing included.
    hide();
}

// The page's own cart wins and the counter is consulted only while that cart is Open. Example: own
// Made with the counter Registering shows Made; own Open with the counter Unconfirmed shows
// Unconfirmed.
SaleStatusBand::Shown SaleStatusBand::shownFor(CartSale own, SaleHold::State counter) {
    switch (own) {
    case CartSale::Posting:
        return Shown::Posting;
    case CartSale::Made:
        return Shown::Made;
    case CartSale::Unconfirmed:
        return Shown::Unconfirmed;
    case CartSale::Open:
        break;
    }
    switch (counter) {
    case SaleHold::State::Registering:
        return Shown::AnotherPosting;
    case SaleHold::State::Unconfirmed:
        return Shown::Unconfirmed;
    case SaleHold::State::Idle:
        break;
    }
    return Shown::Nothing;
}

void SaleStatusBand::display(CartSale own, SaleHold::State counter) {
    const Shown shown = shownFor(own, counter);
    // Repeated calls with an unchanged outcome leave the style, the text and the buttons as they
    // are.
    if (m_shown == shown)
        return;
    m_shown = shown;
    // Left unset only for Nothing, which returns before it is read.
    Look look;
    switch (shown) {
    case Shown::Posting:
        look = kPostingLook;
        break;
    case Shown::AnotherPosting:
        look = kPostingLook;
        look.text = kAnotherPosting;
        break;
    case Shown::Made:
        look = {kMade, "#E8F5E9", "#B7DDB9", "#1B5E20"};
        break;
    case Shown::Unconfirmed:
        look = {SalesController::kSaleMayHaveBeenMade, "#FFF4E0", "#F3C97A", "#6D4300"};
        break;
    case Shown::Nothing:
        hide();
        return;
    }
    // The rules select by object name, so the colours reach the band and its text label and no
    // other widget.
    setStyleSheet(
        QStringLiteral("#saleStatus { background: %1; border: 1px solid %2; border-radius: 4px; }"
                       "#saleStatusText { color: %3; font-size: 15px; font-weight: 600; }")
            .arg(QLatin1String(look.background), QLatin1String(look.border), QLatin1String(look.ink)));
    m_text->setText(look.text);
    // Release is offered only while a sale may have been made, and NOVA VENDA only once this
    // page's cart is sold.
    m_release->setVisible(shown == Shown::Unconfirmed);
    m_newSale->setVisible(shown == Shown::Made);
    show();
}

QString SaleStatusBand::text() const {
    // A hidden band reads as empty even though its label keeps the last text.
    return isHidden() ? QString() : m_text->text();
}

} // namespace sales
