#include "app/widgets/keyboard_wedge_listener.h"

#include "core/runtime/clock.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace widgets {

KeyboardWedgeListener::KeyboardWedgeListener(QObject* parent) : QObject(parent) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyboardWedgeListener::~KeyboardWedgeListener() {
    QCoreApplication::instance()->removeEventFilter(this);
}

bool KeyboardWedgeListener::eventFilter(QObject* watched, QEvent* event) {
    // A key reaches its window once, then travels through the widgets under it; listening at
    // the window sees each key exactly once.
    if (event->type() != QEvent::KeyPress || !watched->isWindowType())
        return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const QDateTime now = runtime::Clock::instance().now();
    if (m_lastKey.isValid() && m_lastKey.msecsTo(now) > kMaxGap.count())
        m_held.clear();
    m_lastKey = now;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        const QString code = std::exchange(m_held, QString());
        if (!code.isEmpty())
            emit scanned(code);
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        m_held += key->text();
    }
    return false;
}

} // namespace widgets
