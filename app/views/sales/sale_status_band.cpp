#include "app/views/sales/sale_status_band.h"

#include "app/widgets/dialog_buttons.h"
#include "core/controllers/sales_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace sales {
namespace {

const QString kPosting = QStringLiteral("Registrando a venda…");
const QString kMade = QStringLiteral("Venda registrada.");
const QString kRelease = QStringLiteral("Já conferi, liberar o pagamento");

struct Look {
    QString text;
    const char* background;
    const char* border;
    const char* ink;
};

Look lookOf(CartSale sale) {
    switch (sale) {
    case CartSale::Posting:
        return {kPosting, "#E8F1F8", "#B9D3E8", "#0B3D5C"};
    case CartSale::Made:
        return {kMade, "#E8F5E9", "#B7DDB9", "#1B5E20"};
    case CartSale::Unconfirmed:
        return {SalesController::kSaleMayHaveBeenMade, "#FFF4E0", "#F3C97A", "#6D4300"};
    case CartSale::Open:
        break;
    }
    return {};
}

} // namespace

SaleStatusBand::SaleStatusBand(QWidget* parent)
    : QWidget(parent), m_text(new QLabel),
      m_release(widgets::outlinedButton(kRelease, QStringLiteral("releasePaymentButton"),
                                        QColor(0x6D, 0x43, 0x00), QSize(0, 34))) {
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
    connect(m_release, &QPushButton::clicked, this, &SaleStatusBand::releaseRequested);
    hide();
}

void SaleStatusBand::display(CartSale sale) {
    if (m_shown == sale)
        return;
    m_shown = sale;
    const Look look = lookOf(sale);
    setStyleSheet(
        QStringLiteral("#saleStatus { background: %1; border: 1px solid %2; border-radius: 4px; }"
                       "#saleStatusText { color: %3; font-size: 15px; font-weight: 600; }")
            .arg(QLatin1String(look.background), QLatin1String(look.border), QLatin1String(look.ink)));
    m_text->setText(look.text);
    m_release->setVisible(sale == CartSale::Unconfirmed);
    setVisible(sale != CartSale::Open);
}

QString SaleStatusBand::text() const {
    return isHidden() ? QString() : m_text->text();
}

} // namespace sales
