#pragma once

#include "app/widgets/dialog_card.h"

class QLabel;

namespace widgets {

// A card telling what the application waits for while a call holds the UI thread, and that the
// window answers nothing until then. It has no button: nothing can be pressed meanwhile.
class WaitDialog final : public DialogCard {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(WaitDialog)

public:
    explicit WaitDialog(QWidget* parent = nullptr);

    void setText(const QString& text);

private:
    QLabel* m_text;
};

} // namespace widgets
