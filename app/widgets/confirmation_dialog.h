#pragma once

#include "app/widgets/dialog_card.h"

#include <QIcon>

namespace widgets {

// A question with two answers, 30 % of the width it is shown in: an optional icon and title
// over the question, a grey button that dismisses and one in the primary colour that confirms.
// It only reports the answers: what confirming does, and whether the dialog then closes, is
// the opener's.
class ConfirmationDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ConfirmationDialog)

public:
    struct Look {
        QString objectName;
        QIcon icon; // none when null
        int iconSize = 0;
        QString title; // none when empty
        QString question;
        int questionPixelSize = 19;
        bool questionBold = false;
        QString dismissLabel;
        QString dismissName;
        QString confirmLabel;
        QString confirmName;
    };

    explicit ConfirmationDialog(const Look& look, QWidget* parent = nullptr);

    QSize sizeHint() const override;

signals:
    void confirmed();
    // The grey button: the opener closes the dialog.
    void closeRequested();
};

} // namespace widgets
