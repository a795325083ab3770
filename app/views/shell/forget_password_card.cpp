/*
 * Draws the forgotten-password card as a fixed-width widget whose rect includes the shadow's room
 * on every side. The 300-wide face sits inside that room, and the content is inset by the room
 * plus 15 of padding.
 */
#include "app/views/shell/forget_password_card.h"

#include "app/widgets/painted_shadow.h"

#include <QPainter>
#include <QVBoxLayout>

namespace shell {
namespace {

constexpr int kFaceWidth = 300;
constexpr int kPadding = 15;
constexpr qreal kRadius = 10;
constexpr widgets::ShadowLook kShadow{9, 0, 20};

} // namespace

ForgetPasswordCard::ForgetPasswordCard(QWidget* content, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("forgetPasswordCard"));
    const QMargins room = shadowRoom();
    // Example: a room of L on the left and R on the right gives a width of L + 300 + R, so the
    // face stays 300 wide.
    setFixedWidth(room.left() + kFaceWidth + room.right());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(room + QMargins(kPadding, kPadding, kPadding, kPadding));
    layout->addWidget(content);
}

QMargins ForgetPasswordCard::shadowRoom() {
    return kShadow.room();
}

void ForgetPasswordCard::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The whole rect is passed, so the shadow fills the room and the rounded face fills what is
    // left.
    widgets::paintRaisedCard(painter, rect(), kRadius, kShadow);
}

} // namespace shell
