#pragma once

#include "core/backend/api_future.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <functional>
#include <optional>

namespace api {

// One HTTP request as the backend client sends it.
struct HttpRequest {
    QByteArray method; // "GET", "POST", "PUT" or "DELETE"
    QUrl url;
    QList<QPair<QByteArray, QByteArray>> headers; // sent in this order
    std::optional<QByteArray> body;
};

// What came back: a status with its body, or a failure before any status.
struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    std::optional<ApiError> failure; // Network or Timeout
};

// Sends requests with the application's one QNetworkAccessManager, on the UI thread, without
// blocking it: no cookies, no cache, no redirects followed, TLS peers always verified, and the
// transfer time-out of the settings over the whole exchange. `done` runs once, later, on the UI
// thread. Nothing of a request (headers, body) is ever logged.
class HttpExchange final {
public:
    static void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done);

    HttpExchange() = delete;
};

} // namespace api
