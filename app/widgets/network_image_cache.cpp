/*
 * Keeps fetched images in a least-recently-used cache weighted in KiB, remembers failed addresses
 * for a while, and lets simultaneous requests for one address share a single fetch. fetch answers
 * from the cache or the failure set through a queued call. Otherwise it adds the caller to that
 * address's waiting list, and only the first waiter starts an HTTP GET. finish stores the image or
 * marks the failure with a timed retry, then hands the outcome to every waiter whose context still
 * lives. decode checks the header's dimensions before reading any pixels.
 */
#include "app/widgets/network_image_cache.h"

#include "core/backend/http_exchange.h"
#include "core/runtime/scheduler.h"

#include <QBuffer>
#include <QImageReader>

namespace widgets {
namespace {

int costOf(const QImage& image) {
    // Cost is in KiB to match the capacity given in the constructor, and at least 1 so tiny images
    // still count; a 2048×2048 image at 4 bytes per pixel costs 16384, so four fit in the 65536
    // total.
    return static_cast<int>(qMax<qsizetype>(1, image.sizeInBytes() / 1024)); // in KiB
}

void deliverLater(QObject* context, NetworkImageCache::Ready ready, QImage image) {
    // Queued so that ready runs after fetch has returned, as fetch promises; posted to context, so
    // the call is dropped if that object is destroyed before the event is handled.
    QMetaObject::invokeMethod(
        context, [ready = std::move(ready), image = std::move(image)] { ready(image); },
        Qt::QueuedConnection);
}

} // namespace

NetworkImageCache::NetworkImageCache() : m_images(static_cast<int>(kMaxCachedBytes / 1024)) {}

NetworkImageCache& NetworkImageCache::instance() {
    static NetworkImageCache cache;
    return cache;
}

std::optional<QImage> NetworkImageCache::cached(const QString& url) {
    if (const QImage* image = m_images.object(url))
        return *image;
    return std::nullopt;
}

void NetworkImageCache::fetch(const QString& url, QObject* context, Ready ready) {
    if (const std::optional<QImage> image = cached(url))
        return deliverLater(context, std::move(ready), *image);
    if (m_failed.contains(url))
        return deliverLater(context, std::move(ready), QImage());
    // A second caller for the same address only joins the list; the request below is sent once per
    // address.
    const bool underWay = m_waiting.contains(url);
    m_waiting[url].push_back({context, std::move(ready)});
    if (underWay)
        return;
    api::HttpRequest request;
    request.method = "GET";
    request.url = QUrl(url);
    request.followRedirects = true;
    api::HttpExchange::send(request, [this, url](const api::HttpResponse& response) {
        const bool answered = !response.failure && response.status == 200;
        // A transport failure or any status other than 200 is treated like bytes that cannot be
        // decoded: a null image, which finish records as a failure.
        finish(url, answered ? decode(response.body) : QImage());
    });
}

void NetworkImageCache::finish(const QString& url, const QImage& image) {
    if (image.isNull()) {
        // The retry is scheduled with m_lifetime as its context, so it cannot run after the cache
        // is destroyed; clear() can also empty m_failed before the retry fires.
        m_failed.insert(url);
        runtime::Scheduler::instance().after(kRetryAfter, &m_lifetime, [this, url] { m_failed.remove(url); });
    } else {
        m_images.insert(url, new QImage(image), costOf(image));
    }
    // The list is removed before any callback runs, so a callback that calls fetch for the same
    // address is answered from the cache or the failure set instead of joining this list.
    const std::vector<Waiter> waiters = m_waiting.take(url);
    for (const Waiter& waiter : waiters)
        if (waiter.context)
            waiter.ready(image);
}

void NetworkImageCache::clear() {
    m_images.clear();
    m_failed.clear();
}

QImage NetworkImageCache::decode(const QByteArray& bytes) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Checking the header's pixel count before read() refuses an oversized picture without
    // allocating its pixels; the product is computed in 64 bits because 50000×50000 would overflow
    // an int.
    const QSize size = reader.size(); // from the header, before anything is decoded
    if (!reader.canRead() || size.isEmpty() || qint64(size.width()) * size.height() > kMaxPixels)
        return {};
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (image.width() > kMaxSide || image.height() > kMaxSide)
        image = image.scaled(kMaxSide, kMaxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace widgets
