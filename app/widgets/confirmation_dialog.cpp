/*
 * Lays out a confirmation card from top to bottom: an optional icon, an optional bold title, the
 * wrapped, centred question, and a centred row holding the dismiss and confirm buttons. The
 * buttons only re-emit their clicks as closeRequested and confirmed. sizeHint makes the card 30 %
 * of its parent's width, never narrower than its minimum, with whatever height the layout needs at
 * that width.
 */
#include "app/widgets/confirmation_dialog.h"

#include "app/widgets/dialog_buttons.h"
#include "app/widgets/plain_text.h"
#include "app/widgets/theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace widgets {
namespace {

constexpr int kTitlePixelSize = 24;

} // namespace

ConfirmationDialog::ConfirmationDialog(const Look& look, QWidget* parent) : DialogCard(parent) {
    setObjectName(look.objectName);
    if (!look.icon.isNull()) {
        auto* icon = new QLabel;
        icon->setPixmap(look.icon.pixmap(look.iconSize, look.iconSize));
        cardLayout()->addWidget(icon, 0, Qt::AlignHCenter);
    }
    if (!look.title.isEmpty()) {
        QLabel* title = dialogTitle(look.title, kTitlePixelSize);
        title->setObjectName(look.objectName + QStringLiteral("Title"));
        // Appends to the style sheet dialogTitle set, so the title keeps its size and only gains
        // the weight.
        title->setStyleSheet(title->styleSheet() + QStringLiteral("font-weight: 700;"));
        cardLayout()->addWidget(title);
    }
    auto* question = plainLabel(look.question);
    question->setObjectName(look.objectName + QStringLiteral("Question"));
    question->setWordWrap(true);
    question->setAlignment(Qt::AlignCenter);
    question->setStyleSheet(QStringLiteral("font-size: %1px; font-weight: %2;")
                                .arg(look.questionPixelSize)
                                .arg(look.questionBold ? 700 : 400));
    cardLayout()->addWidget(question);

    QPushButton* dismiss = filledButton(look.dismissLabel, look.dismissName, Theme::disabled());
    QPushButton* confirm = filledButton(look.confirmLabel, look.confirmName, Theme::primary());
    connect(dismiss, &QPushButton::clicked, this, &ConfirmationDialog::closeRequested);
    connect(confirm, &QPushButton::clicked, this, &ConfirmationDialog::confirmed);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(dismiss);
    buttons->addWidget(confirm);
    buttons->addStretch();
    cardLayout()->addSpacing(8);
    cardLayout()->addLayout(buttons);
}

QSize ConfirmationDialog::sizeHint() const {
    // Without a parent there is no width to take 30 % of, so the card's default hint applies.
    if (!parentWidget())
        return DialogCard::sizeHint();
    // Example: a parent 1000 px wide gives 300 px, unless the minimum width is larger.
    const int width = std::max(minimumSizeHint().width(), parentWidget()->width() * 3 / 10);
    // Asking the layout for its height at this width gives the wrapped question room for all its
    // lines.
    return {width, layout()->heightForWidth(width)};
}

} // namespace widgets
