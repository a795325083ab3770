/*
 * Builds the "Parcelamento" card and keeps every choice in one State. The constructor parses the
 * amount, lays out the parcel stepper, the brand area and the NSU field, then draws once and asks
 * the backend for the brands. Each change (the fetched list, an arrow click, a tile click) goes
 * through refresh(), which builds the tiles on the first call that finds brands and redraws the
 * count, the installment and the opacities. Tile index i indexes both State::order and
 * m_brandPictures, so the selection, the tile and its picture stay matched. confirm() reads the
 * chosen brand from order and passes PaymentDetails to the callback at most once.
 */
#include "app/views/sales/credit_dialog.h"

#include "app/navigator.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/fitted_scroll_area.h"
#include "app/widgets/network_image.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/red_cross_notice.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"
#include "core/text/decimal_text.h"
#include "core/text/money_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace sales {
namespace {

// Shown in the red-cross notice when Confirmar is clicked with no brand picked; the dialog itself
// stays open.
const QString kNoBrand = QStringLiteral("Selecione uma bandeira válida!");
// Eight entries, so the tail loop in displayOrder() starts at position 8.
constexpr std::array kDisplayPositions{7, 5, 2, 3, 4, 1, 0, 6};
// Bounds of the parcel stepper; the arrows clamp to them, and since parcels starts at 1 the
// divisor in installmentText() and confirm() is never 0.
constexpr int kFewestParcels = 1;
constexpr int kMostParcels = 12;

// Brands are 100 wide, 76 apart and 20 between lines, in a content this wide.
constexpr QSize kBrandSize{100, 60};
constexpr int kBrandGap = 76;
constexpr int kLineGap = 20;
// 3 × 100 + 2 × 76 + 24 = 476 pixels: three tiles and their two gaps, with 24 to spare.
constexpr int kContentWidth = 3 * kBrandSize.width() + 2 * kBrandGap + 24;
constexpr int kMaxContentHeight = 520;
// (476 + 76) / (100 + 76) = 552 / 176, which truncates to 3; the extra gap added to the width
// covers a line having one gap fewer than tiles.
constexpr int kBrandsPerLine = (kContentWidth + kBrandGap) / (kBrandSize.width() + kBrandGap);

QLabel* boldLabel(const QString& text) {
    auto* label = widgets::plainLabel(text);
    label->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: 700;"));
    return label;
}

QToolButton* arrowButton(const QString& name, Qt::ArrowType arrow) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// What a brand shows while its picture loads, or for good when it cannot be had: its name on a card.
QPixmap brandCard(const QString& name) {
    QPixmap card(kBrandSize);
    card.fill(Qt::transparent);
    QPainter painter(&card);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0xB0, 0xB8, 0xC0), 1));
    painter.setBrush(QColor(0xEC, 0xEF, 0xF1));
    // Inset by half a pixel so the 1-pixel pen of the rounded border falls wholly inside the
    // pixmap instead of being clipped at its edges.
    painter.drawRoundedRect(QRectF(card.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    QFont font = painter.font();
    font.setPixelSize(14);
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(widgets::Theme::primary());
    // Four pixels of side margin and word wrap let a long brand name break over lines inside the
    // 100-wide card.
    painter.drawText(card.rect().adjusted(4, 0, -4, 0), Qt::AlignCenter | Qt::TextWordWrap, name);
    return card;
}

widgets::NetworkImage* brandPicture(const Credit& brand) {
    // The name card is the placeholder handed to NetworkImage; a brand with no name gets a card
    // with no text, and one with no image URL gets an empty URL.
    auto* picture = new widgets::NetworkImage(kBrandSize, brandCard(brand.name.value_or(QString())));
    picture->setObjectName(QStringLiteral("brandImage"));
    // Lets clicks fall through the picture to the tile button under it, which holds the click
    // handler.
    picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    picture->setUrl(brand.image_url.value_or(QString()));
    return picture;
}

QPushButton* brandTile(const Credit& brand, int position, QWidget* picture) {
    auto* tile = new QPushButton;
    // Named by brand id when there is one, otherwise by display position, e.g. cardBrand12 or
    // cardBrandAt3.
    tile->setObjectName(brand.id ? QStringLiteral("cardBrand%1").arg(*brand.id)
                                 : QStringLiteral("cardBrandAt%1").arg(position));
    tile->setFlat(true);
    tile->setCursor(Qt::PointingHandCursor);
    tile->setFixedSize(kBrandSize);
    tile->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    auto* layout = new QHBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picture);
    return tile;
}

} // namespace

CreditDialog::CreditDialog(const QString& value, OnConfirm onConfirm, QWidget* parent)
    : DialogCard(parent), m_valueText(value), m_onConfirm(std::move(onConfirm)),
      m_parcels(widgets::plainLabel()), m_installment(widgets::plainLabel()),
      m_noBrands(widgets::plainLabel(QStringLiteral("Nenhum crédito disponível"))),
      m_brandsFailure(new widgets::FailureNotice(QStringLiteral("cardBrandsFailure"))),
      m_brandLines(new QVBoxLayout), m_nsu(new QLineEdit) {
    setObjectName(QStringLiteral("creditDialog"));
    // An amount that does not parse, e.g. "abc" or "", becomes 0; the raw text stays in
    // m_valueText for installmentText()'s empty check.
    m_state.value = parseDecimal(value.trimmed()).value_or(0.0);

    auto* title = widgets::plainLabel(QStringLiteral("Parcelamento"));
    title->setStyleSheet(QStringLiteral("font-size: 22px; font-weight: 600;"));
    // Formatted to two decimals and read back, so moneyText receives the amount already rounded to
    // cents.
    QLabel* amount = boldLabel(QStringLiteral("Valor a ser pago: ") +
                               moneyText(QString::number(m_state.value, 'f', 2).toDouble()));
    amount->setObjectName(QStringLiteral("cardAmountText"));

    m_parcels->setObjectName(QStringLiteral("parcelsCount"));
    m_parcels->setAlignment(Qt::AlignCenter);
    m_parcels->setMinimumWidth(28);
    m_parcels->setStyleSheet(QStringLiteral("font-size: 18px; font-weight: 600;"));
    m_installment->setObjectName(QStringLiteral("installmentText"));
    m_installment->setStyleSheet(QStringLiteral("font-size: 16px;"));
    QToolButton* up = arrowButton(QStringLiteral("parcelsUp"), Qt::UpArrow);
    QToolButton* down = arrowButton(QStringLiteral("parcelsDown"), Qt::DownArrow);
    connect(up, &QToolButton::clicked, this, &CreditDialog::incrementParcela);
    connect(down, &QToolButton::clicked, this, &CreditDialog::decrementParcela);
    auto* parcelsRow = new QHBoxLayout;
    auto* parcelsLabel = widgets::plainLabel(QStringLiteral("Parcelas"));
    parcelsLabel->setStyleSheet(QStringLiteral("font-size: 16px;"));
    parcelsRow->addWidget(parcelsLabel);
    parcelsRow->addWidget(up);
    parcelsRow->addWidget(m_parcels);
    parcelsRow->addWidget(down);
    parcelsRow->addSpacing(16);
    parcelsRow->addWidget(m_installment);
    parcelsRow->addStretch();

    m_noBrands->setObjectName(QStringLiteral("noBrandsText"));
    m_noBrands->setAlignment(Qt::AlignCenter);
    m_noBrands->setStyleSheet(QStringLiteral("font-size: 15px; color: #757575;"));
    m_brandLines->setSpacing(kLineGap);
    m_brandLines->setContentsMargins(0, 0, 0, 0);

    auto* nsuCaption = widgets::plainLabel(QStringLiteral("NSU"));
    nsuCaption->setStyleSheet(QStringLiteral("color: #555555; font-size: 13px;"));
    m_nsu->setObjectName(QStringLiteral("nsuField"));
    m_nsu->setMinimumHeight(40);
    m_nsu->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid #B0B8C0; border-radius: 4px;"
                                        " padding: 0 10px; font-size: 16px; background: white; }"));

    auto* content = new QWidget;
    content->setFixedWidth(kContentWidth);
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(14);
    contentLayout->addWidget(amount);
    contentLayout->addLayout(parcelsRow);
    contentLayout->addWidget(boldLabel(QStringLiteral("Créditos disponíveis:")));
    contentLayout->addWidget(m_noBrands);
    contentLayout->addWidget(m_brandsFailure);
    contentLayout->addLayout(m_brandLines);
    contentLayout->addWidget(nsuCaption);
    // Negative spacing pulls the NSU field up under its caption, cancelling most of the layout's
    // 14-pixel spacing.
    contentLayout->addSpacing(-10);
    contentLayout->addWidget(m_nsu);
    auto* scroll = new widgets::FittedScrollArea(content, kMaxContentHeight);

    QPushButton* cancel = widgets::filledButton(
        QStringLiteral("Cancelar"), QStringLiteral("cancelCreditButton"), widgets::Theme::disabled());
    QPushButton* confirmButton = widgets::filledButton(
        QStringLiteral("Confirmar"), QStringLiteral("confirmCreditButton"), widgets::Theme::primary());
    connect(cancel, &QPushButton::clicked, this, &CreditDialog::closeRequested);
    connect(confirmButton, &QPushButton::clicked, this, &CreditDialog::confirm);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cancel);
    actions->addWidget(confirmButton);

    cardLayout()->addWidget(title);
    cardLayout()->addWidget(scroll);
    cardLayout()->addLayout(actions);
    // Retry from the failure notice reruns the same fetch, which hides the notice first.
    connect(m_brandsFailure, &widgets::FailureNotice::retryRequested, this, &CreditDialog::fetchCredit);
    // First draw before any list arrives: no tiles, parcels at 1, and the installment equal to the
    // whole amount.
    refresh();
    fetchCredit();
}

void CreditDialog::show(const QString& value, OnConfirm onConfirm) {
    routes::Navigator::instance().showClosable(new CreditDialog(value, std::move(onConfirm)), true);
}

QList<Credit> CreditDialog::displayOrder(const QList<Credit>& brands) {
    QList<Credit> ordered;
    // Positions past the list's end are skipped: with 5 brands, 7, 5 and 6 are dropped and the
    // result is 2, 3, 4, 1, 0.
    for (const int position : kDisplayPositions)
        if (position < brands.size())
            ordered << brands.at(position);
    // Brands from the ninth on keep their backend order, e.g. with 10 brands the result ends 6, 8,
    // 9.
    for (int position = static_cast<int>(kDisplayPositions.size()); position < brands.size(); ++position)
        ordered << brands.at(position);
    return ordered;
}

void CreditDialog::fetchCredit() {
    // Hidden before each request, so the empty-list text in refresh() can appear only when this
    // request also ends without failure.
    m_brandsFailure->hide();
    m_brandsRequest.then<QList<Credit>>(
        ApiService::getCredit(), this, [this](const ApiResult<QList<Credit>>& brands) {
            // On failure allcredit keeps what it had and the notice offers a retry; on either path
            // refresh() redraws.
            if (!brands.ok())
                m_brandsFailure->showFailure(
                    widgets::loggedLoadFailure(QStringLiteral("as bandeiras"), brands.error()));
            else
                m_state.allcredit = brands.value();
            refresh();
        });
}

void CreditDialog::incrementParcela() {
    // Stops at 12 without feedback; refresh() still runs and rewrites the same values.
    if (m_state.parcels < kMostParcels)
        ++m_state.parcels;
    refresh();
}

void CreditDialog::decrementParcela() {
    // Stops at 1 the same way, which keeps the installment division defined.
    if (m_state.parcels > kFewestParcels)
        --m_state.parcels;
    refresh();
}

QString CreditDialog::installmentText() const {
    // An empty amount text gives the fixed "0,00"; otherwise the amount is split evenly, e.g. 100
    // over 3 parcels passes 33.333… to currencyText.
    if (m_valueText.isEmpty() || m_state.parcels == 0)
        return QStringLiteral("0,00");
    return currencyText(m_state.value / m_state.parcels);
}

void CreditDialog::refresh() {
    // Tiles are built once: a later list put in allcredit does not rebuild them, and order stays
    // the list the tiles came from, so selected keeps pointing at the right brand.
    if (!m_state.order && !m_state.allcredit.isEmpty()) {
        m_state.order = displayOrder(m_state.allcredit);
        buildBrands();
    }
    m_parcels->setText(QString::number(m_state.parcels));
    m_installment->setText(QStringLiteral("Valor da parcela: R$") + installmentText());
    // No brands is said only of a list that came.
    m_noBrands->setVisible(m_state.allcredit.isEmpty() && m_brandsFailure->isHidden());
    // The selected tile is drawn at full opacity and all others at half; with nothing selected
    // every tile is at half.
    for (std::size_t i = 0; i < m_brandPictures.size(); ++i)
        m_brandPictures[i]->setOpacity(m_state.selected == static_cast<int>(i) ? 1.0 : 0.5);
}

void CreditDialog::buildBrands() {
    // Null until i = 0 opens the first line, so the first iteration always creates it before use.
    QHBoxLayout* line = nullptr;
    for (int i = 0; i < m_state.order->size(); ++i) {
        // Every third tile (kBrandsPerLine is 3) starts a new line, and a leading stretch plus a
        // trailing one centre each line's tiles.
        if (i % kBrandsPerLine == 0) {
            line = new QHBoxLayout;
            line->setSpacing(kBrandGap);
            line->addStretch();
            m_brandLines->addLayout(line);
        }
        widgets::NetworkImage* picture = brandPicture(m_state.order->at(i));
        QPushButton* tile = brandTile(m_state.order->at(i), i, picture);
        // Captures the display index, so a click selects order[i] and lights picture i in
        // refresh().
        connect(tile, &QPushButton::clicked, this, [this, i] {
            m_state.selected = i;
            refresh();
        });
        line->addWidget(tile);
        // Closes the line after its third tile or after the last tile, e.g. 5 brands give lines of
        // 3 and 2, each centred.
        if (i % kBrandsPerLine == kBrandsPerLine - 1 || i == m_state.order->size() - 1)
            line->addStretch();
        // Pushed in tile order, keeping m_brandPictures[i] paired with order[i].
        m_brandPictures.push_back(picture);
    }
}

void CreditDialog::confirm() {
    // No tile clicked yet: the notice opens over the dialog and nothing is handed back.
    if (!m_state.selected) {
        routes::Navigator::instance().showClosable(new widgets::RedCrossNotice(kNoBrand), true);
        return;
    }
    // selected is set only by a tile click, and tiles exist only once order is built, so order is
    // present here.
    const Credit& brand = m_state.order->at(*m_state.selected);
    // A brand without id sends an empty id; the per-parcel value uses '.' and two decimals, e.g.
    // 100 over 3 gives "33.33".
    const PaymentDetails details{brand.id ? QString::number(*brand.id) : QString(),
                                 QString::number(m_state.parcels),
                                 QString::number(m_state.value / m_state.parcels, 'f', 2), m_nsu->text()};
    // Taking the callback out before calling it means a second confirm can never hand details back
    // twice.
    if (OnConfirm onConfirm = std::exchange(m_onConfirm, nullptr))
        onConfirm(details);
    // Closes even when no callback was given.
    emit closeRequested();
}

} // namespace sales
