#pragma once

#include "core/text/json.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

// Why a backend call failed.
struct ApiError {
    enum class Kind {
        Value,     // the backend's error value (its "messages", "message" or "error"), or false
        Exception, // an error object with a message (`message`), for the operations that raise one
        Type,      // an answer of another shape than expected (a missing member, a wrong kind)
        Format,    // an answer that is not JSON, a value in a format that cannot be read, or an
                   // answer larger than the client reads
        Network,   // no answer: connection refused, name not resolved, TLS refused
        Timeout,   // no complete answer within the request deadline
    };
    Kind kind = Kind::Network;
    Json value;      // Kind::Value: the value exactly as decoded (a text, a list of texts, false...)
    QString message; // a readable account; for Kind::Value the value's text form
    int status = 0;  // the HTTP status, 0 when none arrived

    // No answer arrived (Network, Timeout). After a request that changes data, whether the
    // backend made the change is unknown: it may have, and only the answer was lost.
    bool unanswered() const { return kind == Kind::Network || kind == Kind::Timeout; }
};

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
