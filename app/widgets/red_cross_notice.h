#pragma once

#include "app/widgets/dialog_card.h"

namespace widgets {

// A white notice with a red close icon, a bold message and a button "OK" that closes only
// the notice.
class RedCrossNotice final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RedCrossNotice)

public:
    explicit RedCrossNotice(const QString& message, QWidget* parent = nullptr);

signals:
    void closeRequested();
};

} // namespace widgets
