#pragma once

#include "app/widgets/dialog_card.h"

namespace widgets {

// A white notice with a red close icon, a bold title when it has one, the message and a button
// "OK" that closes only the notice. Without a title the message itself is bold.
class RedCrossNotice final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RedCrossNotice)

public:
    explicit RedCrossNotice(const QString& message, QWidget* parent = nullptr);
    RedCrossNotice(const QString& title, const QString& message, QWidget* parent = nullptr);

signals:
    void closeRequested();
};

} // namespace widgets
