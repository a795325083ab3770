#pragma once

#include "app/widgets/dialog_card.h"

namespace widgets {

// The standard alert: centred title, the message below it, one button that asks to close.
class MessageDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MessageDialog)

public:
    MessageDialog(const QString& title, const QString& message, const QString& button,
                  QWidget* parent = nullptr);

    // Adds, right under the message and smaller, which work it was of (named messageDetail).
    void setDetail(const QString& detail);
    // Adds, under the message (and its detail) and smaller, why it happened (named messageReason).
    void setReason(const QString& reason);

signals:
    void closeRequested();
};

} // namespace widgets
