#pragma once

#include "core/backend/api_future.h"

#include <functional>

// Keeps only the answer to the latest of the requests made through it: a screen whose list can
// be asked for again before the previous answer arrived (a new filter, a refresh) shows the
// newest list, whatever order the answers come back in. One per list; UI thread only.
class LatestRequest final {
public:
    // Registers `handler` on `call`; it runs only if no later call went through this object by
    // the time `call` completes, and never once `context` is destroyed. `context` must own (or
    // outlive) this object.
    template <class T>
    void then(ApiFuture<T> call, QObject* context, std::function<void(const ApiResult<T>&)> handler) {
        const quint64 request = ++m_latest;
        call.then(context, [this, request, handler = std::move(handler)](const ApiResult<T>& answer) {
            if (request == m_latest)
                handler(answer);
        });
    }

private:
    quint64 m_latest = 0;
};
