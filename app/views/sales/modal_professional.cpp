/*
 * Builds the professional picker. The constructor lays out the title, a failure notice, a scroll
 * area of tiles and "Fechar", then draws the empty state and starts the load. fetchProfessionals()
 * hides the notice and asks the backend. A failure shows the notice with its retry; a success
 * stores the list, and refresh() rebuilds every tile. A tap on a tile calls select(), which hands
 * the professional's id, name and avatar address to the callback at most once and then asks to
 * close.
 */
#include "app/views/sales/modal_professional.h"

#include "app/navigator.h"
#include "app/widgets/avatar.h"
#include "app/widgets/dialog_buttons.h"
#include "app/widgets/failure_notice.h"
#include "app/widgets/flow_layout.h"
#include "app/widgets/plain_scroll_area.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/tap_area.h"
#include "app/widgets/theme.h"
#include "core/backend/api_service.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace sales {
namespace {

constexpr QSize kFrame(1050, 750);
constexpr int kGap = 16;

} // namespace

ModalProfessional::ModalProfessional(OnSelected onSelected, QWidget* parent)
    : DialogCard(parent), m_onSelected(std::move(onSelected)),
      m_failure(new widgets::FailureNotice(QStringLiteral("professionalsFailure"))),
      m_tiles(widgets::plainScrollArea(QStringLiteral("professionalTiles"))) {
    setObjectName(QStringLiteral("modalProfessional"));
    cardLayout()->setContentsMargins(kGap, kGap, kGap, kGap);
    cardLayout()->setSpacing(kGap);
    auto* title = widgets::plainLabel(QStringLiteral("SELECIONE O(A) PROFISSIONAL"));
    title->setObjectName(QStringLiteral("professionalTitle"));
    title->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: 600;"));
    cardLayout()->addWidget(title);
    cardLayout()->addWidget(m_failure);
    // A retry runs the same load again, and the load first hides the notice.
    connect(m_failure, &widgets::FailureNotice::retryRequested, this, &ModalProfessional::fetchProfessionals);

    cardLayout()->addWidget(m_tiles, 1);

    QPushButton* close = widgets::filledButton(QStringLiteral("Fechar"), QStringLiteral("closeButton"),
                                               widgets::Theme::disabled());
    connect(close, &QPushButton::clicked, this, &ModalProfessional::closeRequested);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    cardLayout()->addLayout(buttons);

    // The empty scroll area is drawn before the backend answers, so the dialog opens with no
    // tiles.
    refresh();
    fetchProfessionals();
}

void ModalProfessional::show(OnSelected onSelected) {
    routes::Navigator::instance().showClosable(new ModalProfessional(std::move(onSelected)), true);
}

QSize ModalProfessional::sizeHint() const {
    return kFrame;
}

void ModalProfessional::fetchProfessionals() {
    m_failure->hide();
    ApiService::getProfessionals().then(this, [this](const ApiResult<QList<Professional>>& answer) {
        // On failure the list held before is kept and nothing is redrawn.
        if (!answer.ok())
            return m_failure->showFailure(
                widgets::loggedLoadFailure(QStringLiteral("os profissionais"), answer.error()));
        m_state.allProfessional = answer.value();
        refresh();
    });
}

int ModalProfessional::tileWidth() const {
    // Integer arithmetic: a window 1280 wide gives 1280/5 - 100 = 156. A window 1000 wide gives
    // 100, which is raised to kMinimumTileWidth, 140.
    return std::max(kMinimumTileWidth, routes::Navigator::instance().width() / 5 - 100);
}

void ModalProfessional::refresh() {
    // Every tile is rebuilt into a new content widget, and none is reused. The width is computed
    // once, so all tiles of one pass share it.
    auto* content = new QWidget;
    auto* flow = new widgets::FlowLayout(content, kGap);
    const int width = tileWidth();
    for (int i = 0; i < m_state.allProfessional.size(); ++i)
        flow->addWidget(tile(i, width));
    // The old content is taken out of the scroll area and deleted at the event loop's next turn
    // rather than at once.
    if (QWidget* old = m_tiles->takeWidget())
        old->deleteLater();
    m_tiles->setWidget(content);
}

QWidget* ModalProfessional::tile(int index, int width) {
    const Professional& professional = m_state.allProfessional[index];
    // The index-based names (professionalTile0, professionalTile0Avatar, professionalTile0Name)
    // identify each tile and its parts.
    const QString name = QStringLiteral("professionalTile%1").arg(index);
    auto* tile = new widgets::TapArea(name);
    tile->setFixedWidth(width);
    auto* avatar = new widgets::Avatar(kAvatarSize);
    avatar->setObjectName(name + QStringLiteral("Avatar"));
    avatar->setUrl(professional.avatar_url.value_or(QString()));
    auto* caption = widgets::plainLabel(professional.name.value_or(QString()));
    caption->setObjectName(name + QStringLiteral("Name"));
    caption->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("font-size: 16px;"));
    auto* lines = new QVBoxLayout(tile);
    lines->setContentsMargins(0, 0, 0, 0);
    lines->setSpacing(8);
    lines->addWidget(avatar, 0, Qt::AlignHCenter);
    lines->addWidget(caption);
    // The professional is captured by value, so a tap hands back the data the tile was drawn from,
    // even after m_state has been replaced.
    connect(tile, &widgets::TapArea::tapped, this, [this, professional] { select(professional); });
    return tile;
}

void ModalProfessional::select(const Professional& professional) {
    // std::exchange empties m_onSelected before the call, so a second tap before the dialog closes
    // calls nothing. The close request is emitted either way.
    if (OnSelected onSelected = std::exchange(m_onSelected, nullptr))
        onSelected(professional.id.value_or(0), professional.name.value_or(QString()),
                   professional.avatar_url.value_or(QString()));
    emit closeRequested();
}

} // namespace sales
