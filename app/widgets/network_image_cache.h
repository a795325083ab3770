#pragma once

#include <QCache>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>
#include <vector>

namespace widgets {

// The session's memory of images fetched over HTTP, keyed by address; NetworkImage shows them.
//
// - One fetch per address at a time: callers that ask while it runs share its outcome.
// - Every fetch goes through api::HttpExchange, so it has the request deadline (30 s from start
//   to last byte) and the answer cap (16 MiB); it follows redirects to the same or a safer scheme
//   and sends none of the backend's headers (an image may live on any host).
// - An image is refused (a failure) when the bytes are no image the application can read or
//   when it has more than kMaxPixels; a kept image is reduced to kMaxSide on its longer side.
// - Images are kept up to kMaxCachedBytes in all, the least recently used dropped first.
// - A failed address is remembered for kRetryAfter (counted on runtime::Scheduler), so screens
//   redrawn often do not ask a dead host again and again; then it is fetched anew.
// UI thread only.
class NetworkImageCache final {
public:
    static constexpr qint64 kMaxPixels = 40'000'000;
    static constexpr int kMaxSide = 2048;
    static constexpr qint64 kMaxCachedBytes = 64 * 1024 * 1024;
    static constexpr std::chrono::seconds kRetryAfter{60};

    using Ready = std::function<void(const QImage& image)>; // a null image when it cannot be had

    static NetworkImageCache& instance();

    // The image kept for `url`, when there is one.
    std::optional<QImage> cached(const QString& url);
    // Runs `ready` once, never inside this call: with the kept image, with a null image while the
    // address is remembered as failed, else when the fetch ends. `context` (not null) is the
    // caller: when it goes first, `ready` is dropped.
    void fetch(const QString& url, QObject* context, Ready ready);
    // Forgets every image and failure (fetches under way still deliver to their callers).
    void clear();

    // The image in `bytes`, reduced to kMaxSide; null when it is no image or is too large.
    static QImage decode(const QByteArray& bytes);

private:
    struct Waiter {
        QPointer<QObject> context;
        Ready ready;
    };

    NetworkImageCache();
    void finish(const QString& url, const QImage& image);

    QCache<QString, QImage> m_images;
    QSet<QString> m_failed;
    QHash<QString, std::vector<Waiter>> m_waiting;
    QObject m_lifetime; // context of the scheduled retries
};

} // namespace widgets
