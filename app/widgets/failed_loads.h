#pragma once

#include "app/widgets/failure_notice.h"

#include <functional>
#include <map>

namespace widgets {

// The loads of a screen that asks for several lists (a form's states, cities and channels): the
// ones that failed show in one notice, a line each, and its retry asks again for those alone.
// An answer to a load takes its line away. UI thread only; the notice must outlive this object.
class FailedLoads final {
public:
    explicit FailedLoads(FailureNotice* notice);
    FailedLoads(const FailedLoads&) = delete;
    FailedLoads& operator=(const FailedLoads&) = delete;

    // How the load of `what` ended; `again` asks for it again.
    template <class T> void note(const ApiResult<T>& result, const QString& what, std::function<void()> again) {
        if (result.ok())
            m_failed.erase(what);
        else
            m_failed[what] = {loggedLoadFailure(what, result.error()), std::move(again)};
        show();
    }

private:
    struct Failure {
        QString text;
        std::function<void()> again;
    };

    void show();
    void retry();

    FailureNotice* m_notice;
    std::map<QString, Failure> m_failed; // by what failed to load
};

} // namespace widgets
