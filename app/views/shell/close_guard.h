#pragma once

#include "core/runtime/navigation.h"

#include <QObject>

class QWidget;

namespace routes {
class Navigator;
}

namespace shell {

// Keeps the window open while work at the counter is under way (a sale being registered, its
// fiscal document being issued or printed), so that closing it never leaves a sale made but
// unissued or unprinted without a word. A close asked for meanwhile is put off: a dialog says the
// window will close as soon as the work ends, and offers to keep the window open after all
// ("Não fechar") or, deliberately, to close at once ("Fechar agora").
class CloseGuard final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CloseGuard)

public:
    CloseGuard(QWidget& window, routes::Navigator& navigator);

    // Whether the window may close now; when it may not, the close is put off and told.
    bool allowsClose();

private:
    void putOff();
    void keepOpen();
    void closeNow();

    QWidget& m_window;
    routes::Navigator& m_navigator;
    bool m_closingNow = false;
    routes::Navigation::DialogId m_dialog = 0;
    QMetaObject::Connection m_waiting;
};

} // namespace shell
