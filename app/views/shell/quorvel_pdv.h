#pragma once

#include "app/views/shell/overlay_date_picker.h"
#include "app/views/shell/overlay_time_picker.h"

#include <QMainWindow>

namespace routes {
class Navigator;
}

namespace shell {

class CounterWorkGuard;

// The application's window: title "Quorvel", the navigator as its only content, the login
// page as the first page. It installs the navigator as the application's navigation, and its
// date and time pickers unless a test installed its own. While work at the counter is under way,
// a close or a sign-out waits for it (see CounterWorkGuard).
class QuorvelPDV final : public QMainWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(QuorvelPDV)

public:
    explicit QuorvelPDV(QWidget* parent = nullptr);
    ~QuorvelPDV() override;

    routes::Navigator& navigator() const { return *m_navigator; }
    // Signs out ("Sair"): at once, or once the work at the counter has ended.
    void signOut();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    routes::Navigator* m_navigator;
    CounterWorkGuard* m_closeGuard;
    CounterWorkGuard* m_signOutGuard;
    OverlayDatePicker m_datePicker;
    OverlayTimePicker m_timePicker;
};

} // namespace shell
