#pragma once

#include <QMargins>
#include <QWidget>

namespace shell {

// The white card of the forgotten-password page, 300 wide, holding `content` 15 inside its
// edges, raised over the page by a soft shadow all around it.
class ForgetPasswordCard final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ForgetPasswordCard)

public:
    explicit ForgetPasswordCard(QWidget* content, QWidget* parent = nullptr);

    // The room around the card's face, within its rect, that its shadow takes.
    static QMargins shadowRoom();

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace shell
