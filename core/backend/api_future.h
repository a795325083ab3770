#pragma once

#include "core/backend/api_error.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// The outcome of a call: a value of T, or an error.
template <class T> class ApiResult {
public:
    ApiResult(T value) : m_value(std::move(value)), m_ok(true) {}
    ApiResult(ApiError error) : m_error(std::move(error)) {}

    bool ok() const { return m_ok; }
    // Only when ok().
    const T& value() const { return m_value; }
    // Only when not ok().
    const ApiError& error() const { return m_error; }

private:
    T m_value{};
    ApiError m_error;
    bool m_ok = false;
};

// The result of a call still under way. Calls start at once; `then` registers the one handler,
// which runs on the UI thread when the call completes, and never inside `then` itself (so a
// screen can register after starting the call without racing it). With a context object, the
// handler is dropped when the context is destroyed first. Copies share the same call.
//
//     ApiService::getServices().then(this, [this](const ApiResult<QList<Service>>& result) {
//         if (result.ok()) showServices(result.value());
//     });
template <class T> class ApiFuture {
public:
    using Handler = std::function<void(const ApiResult<T>&)>;

    ApiFuture() : m_state(std::make_shared<State>()) {}

    void then(QObject* context, Handler handler) {
        m_state->handler = std::move(handler);
        m_state->context = context;
        m_state->hasContext = context != nullptr;
        if (m_state->result)
            QMetaObject::invokeMethod(
                QCoreApplication::instance(), [state = m_state] { state->deliver(); }, Qt::QueuedConnection);
    }
    void then(Handler handler) { then(nullptr, std::move(handler)); }

    bool isFinished() const { return m_state->result.has_value(); }
    // The outcome once finished (tests wait for it); null before.
    const ApiResult<T>* result() const { return m_state->result ? &*m_state->result : nullptr; }

    // Completes the call; later completions are ignored. Runs the handler when one is registered.
    void complete(ApiResult<T> result) const {
        if (m_state->result)
            return;
        m_state->result.emplace(std::move(result));
        m_state->deliver();
    }

    // A call that ends at once with `result`, delivered from the event loop.
    static ApiFuture finished(ApiResult<T> result) {
        ApiFuture future;
        future.complete(std::move(result));
        return future;
    }

private:
    struct State {
        std::optional<ApiResult<T>> result;
        Handler handler;
        QPointer<QObject> context;
        bool hasContext = false;
        bool delivered = false;

        void deliver() {
            if (!result || !handler || delivered || (hasContext && !context))
                return;
            delivered = true;
            handler(*result);
        }
    };
    std::shared_ptr<State> m_state;
};
