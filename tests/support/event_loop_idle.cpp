/*
 * Decides when the event loop is idle by counting the events the application delivers during one
 * pass and stopping once a pass delivers none.
 */
#include "support/event_loop_idle.h"

#include "support/wait_until.h"

#include <QCoreApplication>
#include <QEvent>

namespace testsupport {
namespace {

// Counts the events delivered to the objects of the application's thread that stand for work.
class DeliveredEvents final : public QObject {
public:
    DeliveredEvents() { QCoreApplication::instance()->installEventFilter(this); }
    ~DeliveredEvents() override { QCoreApplication::instance()->removeEventFilter(this); }
    Q_DISABLE_COPY_MOVE(DeliveredEvents)

    bool eventFilter(QObject*, QEvent* event) override {
        // These kinds keep arriving on their own, so they would keep the loop from ever looking
        // idle.
        switch (event->type()) {
        case QEvent::Timer:
        case QEvent::UpdateRequest:
        case QEvent::UpdateLater:
        case QEvent::Paint:
            break;
        default:
            ++m_count;
        }
        // The filter only counts events; it never consumes them.
        return false;
    }
    int count() const { return m_count; }

private:
    int m_count = 0;
};

} // namespace

bool waitUntilEventLoopIdle(std::chrono::milliseconds deadline) {
    DeliveredEvents delivered;
    return waitUntil(
        [&] {
            const int before = delivered.count();
            QCoreApplication::processEvents();
            // `processEvents` alone does not carry out `deleteLater` requests, so they are sent
            // here, and the deletions count as delivered events.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return delivered.count() == before;
        },
        deadline);
}

} // namespace testsupport
