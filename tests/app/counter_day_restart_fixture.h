#pragma once

#include "counter_day_fixture.h"

#include <sys/types.h>

namespace counterday {

// The application ended in the middle of its work (the operator ends the frozen window, or the
// power goes), then started again. The application that is ended runs in a process of its own:
// this test program started again on the part that signs in, sells and issues until it is ended
// (SatRestartChild, built into every program that links this fixture); the one started again is
// this process's window. The SAT library claims the device's port for the process that loads it,
// so a program runs one such test, before its own window has loaded the library.
class RestartFixture : public CounterDayFixture {
protected:
    explicit RestartFixture(QString series) : CounterDayFixture(std::move(series)) {}
    ~RestartFixture() override;

    // Starts this program again on the application that sells and issues, over this test's
    // backend and application-data folder.
    void startTheApplication();
    // Ends it at once, as a power cut would, and waits until it is gone.
    void endTheApplication();
    qint64 lastSaleId();

private:
    pid_t m_application = 0;
};

} // namespace counterday
