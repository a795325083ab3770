#pragma once

#include "app/widgets/dialog_card.h"
#include "core/records/professional.h"

#include <QList>

#include <functional>

class QScrollArea;

namespace widgets {
class FailureNotice;
}

namespace sales {

// What the professional picker shows; ModalProfessional::refresh() draws it.
struct ModalProfessionalState {
    QList<Professional> allProfessional; // empty until the backend answers
};

// "SELECIONE O(A) PROFISSIONAL": the company's users as tiles of a round picture and the name,
// wrapped onto as many lines as needed, 1050 by 750. Opening it loads the users; until they
// arrive there are no tiles, and a load that fails says why, with a retry.
//
// Contract:
// - a tile is a fifth of the window's width less 100, and never narrower than kMinimumTileWidth
//   (a narrow window would make it nothing); its picture is the user's avatar, round, a grey
//   disc while it loads and the default picture when there is no address or it cannot be had;
// - a tap on a tile hands back the user's id, name and avatar address ("" for either when absent)
//   and closes the picker; the callback runs at most once;
// - "Fechar", a click beside it or Escape close it without calling back.
class ModalProfessional final : public widgets::DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ModalProfessional)

public:
    static constexpr int kMinimumTileWidth = 140;
    static constexpr int kAvatarSize = 100;

    using OnSelected = std::function<void(qint64 id, const QString& name, const QString& avatarUrl)>;

    explicit ModalProfessional(OnSelected onSelected, QWidget* parent = nullptr);

    // Shows a new picker over everything on screen.
    static void show(OnSelected onSelected);

    const ModalProfessionalState& state() const { return m_state; }
    void refresh();

    QSize sizeHint() const override;

signals:
    void closeRequested();

private:
    void fetchProfessionals();
    QWidget* tile(int index, int width);
    int tileWidth() const;
    void select(const Professional& professional);

    ModalProfessionalState m_state;
    OnSelected m_onSelected;
    widgets::FailureNotice* m_failure;
    QScrollArea* m_tiles;
};

} // namespace sales
