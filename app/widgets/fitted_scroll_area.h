#pragma once

#include <QScrollArea>

namespace widgets {

// A scroll area that asks for the whole size of its content, up to a highest height, and scrolls
// beyond it; it asks again whenever the content's layout changes (a list that arrived), so the
// dialog around it grows with it. A plain scroll area asks for a fixed share of the font instead.
class FittedScrollArea final : public QScrollArea {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittedScrollArea)

public:
    // Takes ownership of `content`.
    FittedScrollArea(QWidget* content, int maxHeight, QWidget* parent = nullptr);

    QSize sizeHint() const override;
    // As wide as the content; lower when the window leaves less room.
    QSize minimumSizeHint() const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_maxHeight;
};

} // namespace widgets
