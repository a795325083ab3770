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
    // Follow redirects to the same or a safer scheme (update feed, images); the backend client
    // follows none.
    bool followRedirects = false;
};

// What came back: a status with its body, or a failure before any status.
struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    std::optional<ApiError> failure; // Network, Timeout, or Format for an answer above the cap
};

// Sends requests with the application's one QNetworkAccessManager, on the UI thread, without
// blocking it: no cookies, no cache, TLS peers always verified. `done` runs once, later, on the UI
// thread. Nothing of a request (headers, body) is ever logged.
//
// Two limits bound every exchange, whatever the peer does:
// - the request deadline of the settings (30 s) runs from the start of the request to the last
//   byte of the answer; a peer that is silent, or that drips its answer, fails as a Timeout when
//   it passes, counted on runtime::Scheduler;
// - an answer body above kMaxAnswerBytes (declared by its length, or once that much has arrived)
//   fails as a Format error and is not read further.
class HttpExchange final {
public:
    // Far above the largest real answer (a page of the sales list).
    static constexpr qint64 kMaxAnswerBytes = 16 * 1024 * 1024;

    static void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done);

    HttpExchange() = delete;
};

} // namespace api
