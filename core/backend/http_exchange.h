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
    // Whether the request changes data on the peer (every POST, PUT and DELETE of the backend
    // client, and its one GET that acts): such a request is sent once at most, see send().
    bool changesData = false;
};

// What came back: a status with its body, or a failure before any status.
struct HttpResponse {
    int status = 0;
    QByteArray contentType;
    QByteArray body;
    // Network, Timeout, or TooLarge for an answer above the answer cap. Network or Timeout after a request
    // that changes data leaves its outcome unknown: the peer may have made the change.
    std::optional<ApiError> failure;
};

// Sends requests with the application's one QNetworkAccessManager, on the UI thread, without
// blocking it: no cookies, no cache, TLS peers always verified. `done` runs once, later, on the UI
// thread. Nothing of a request (headers, body) is ever logged.
//
// Two limits bound every exchange, whatever the peer does:
// - the request deadline of the settings (30 s) runs from the start of the request to the last
//   byte of the answer; a peer that is silent, or that drips its answer, fails as a Timeout when
//   it passes, counted on runtime::Scheduler;
// - an answer body above the answer cap of the settings (16 MiB; declared by its length, or once
//   that much has arrived) fails as TooLarge and is not read further. A body the peer packed
//   (gzip or deflate, which every request asks for) counts as what it unpacks to, measured as it
//   unpacks: it is stopped at the cap, never unpacked whole first. One that cannot be unpacked,
//   or whose stream stops short, fails as Network.
//
// A request that changes data is never sent twice. Qt resends a request by itself, on a new
// connection, when the connection closes before the answer; for a sale that would make a second
// sale. Such a request goes out on a connection of its own, closed after its answer (so it never
// meets a kept-alive connection the server is closing, the one case where resending was harmless),
// and with a body Qt cannot rewind, so a connection lost before the answer fails it as Network.
class HttpExchange final {
public:
    static void send(const HttpRequest& request, std::function<void(const HttpResponse&)> done);

    HttpExchange() = delete;
};

} // namespace api
