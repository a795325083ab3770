#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

namespace testsupport {

// This computer's zone set to `zone` (a name of the zone database: "UTC", "Asia/Tokyo") for the
// helper's lifetime, then given back. A local time made before the change keeps the offset it was
// made with: make the times a case compares once the zone is set. Not thread-safe: the environment
// is the process's.
class ComputerZone final {
public:
    explicit ComputerZone(const char* zone) : m_was(qgetenv("TZ")) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ComputerZone() {
        if (m_was.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", m_was);
        tzset();
    }
    ComputerZone(const ComputerZone&) = delete;
    ComputerZone& operator=(const ComputerZone&) = delete;

private:
    QByteArray m_was;
};

} // namespace testsupport
