/*
 * Checks NetworkImage, which shows a picture fetched from a URL scaled to fit its box, together
 * with the shared NetworkImageCache behind it. The pictures come from a local BackendServer whose
 * routes each test overrides and whose request log it counts. Widgets asking for the same URL
 * share one fetch, and later ones are served from the cache. An answer that is not a usable image
 * leaves the fallback picture. A host that never answers fails at a deadline, and that failure is
 * remembered until kRetryAfter has passed on the manual scheduler.
 */
#include "app/widgets/network_image.h"
#include "app/widgets/network_image_cache.h"
#include "support/event_loop_idle.h"
#include "support/manual_scheduler.h"
#include "support/screenshot.h"
#include "support/small_answer_cap.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"
#include "tools/backend/backend_server.h"

#include <gtest/gtest.h>

#include <QHBoxLayout>
#include <QSignalSpy>

using widgets::NetworkImage;
using widgets::NetworkImageCache;

namespace {

// A red PNG with a one-pixel white vertical line every 40 pixels, so scaling shows in screenshots.
std::string stripes(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0xE5, 0x39, 0x35));
    for (int x = 0; x < size.width(); x += 40)
        for (int y = 0; y < size.height(); ++y)
            image.setPixel(x, y, qRgb(255, 255, 255));
    return testsupport::pngBytes(image);
}

// The logical size of what the widget shows.
QSize shownSize(const NetworkImage& image) {
    // Pixmap size is in device pixels; dividing by its ratio gives the logical size the box is
    // compared with.
    const QPixmap pixmap = image.pixmap(Qt::ReturnByValue);
    return pixmap.size() / pixmap.devicePixelRatio();
}

QPixmap fallbackPicture() {
    QPixmap picture(120, 30);
    picture.fill(Qt::darkGray);
    return picture;
}

class NetworkImageTest : public ::testing::Test {
protected:
    NetworkImageTest() {
        // Clearing the shared cache first keeps images and failures from an earlier test out of
        // this one.
        NetworkImageCache::instance().clear();
        server.start();
    }
    QString url(const std::string& path) const { return QString::fromStdString(server.baseUrl() + path); }
    void serve(const std::string& path, standin::RouteOverride answer) {
        server.overrideRoute("GET", path, std::move(answer));
    }
    // Counts logged requests whose target is exactly this path, so a test can check how often the
    // host was really asked.
    std::size_t requestsTo(const std::string& path) const {
        std::size_t count = 0;
        for (const standin::LoggedRequest& request : server.requests())
            count += request.target == path;
        return count;
    }
    // Sets `url` on `image` and waits until it settles; returns whether the image shows.
    static bool load(NetworkImage& image, const QString& url) {
        // The spy exists before setUrl because a cached URL can settle inside setUrl itself. It
        // waits only when nothing has come yet, and the last signal's argument tells whether an
        // image is shown.
        QSignalSpy settled(&image, &NetworkImage::loaded);
        image.setUrl(url);
        if (settled.isEmpty() && !testsupport::waitUntil([&] { return !settled.isEmpty(); }))
            return false;
        return settled.last().at(0).toBool();
    }

    // Tests move this scheduler forward to cross the fetch deadline and the retry delay.
    testsupport::ManualScheduler scheduler;
    standin::BackendServer server;
};

TEST_F(NetworkImageTest, AnImageIsFetchedOnceAndShownFittedToItsBox) {
    serve("/images/logo.png", {200, "image/png", stripes(QSize(400, 100)), {}});
    QWidget row;
    auto* layout = new QHBoxLayout(&row);
    auto* first = new NetworkImage(QSize(240, 50), fallbackPicture());
    auto* second = new NetworkImage(QSize(240, 50), fallbackPicture());
    layout->addWidget(first);
    layout->addWidget(second);
    row.show();

    // Two asking at once share one fetch.
    QSignalSpy secondSettled(second, &NetworkImage::loaded);
    // The second widget asks before the first, so both wait on the same URL together. The single
    // logged request checked below shows that they shared it.
    second->setUrl(url("/images/logo.png"));
    ASSERT_TRUE(load(*first, url("/images/logo.png")));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !secondSettled.isEmpty(); }));
    EXPECT_FALSE(second->showsFallback());
    // The 400 by 100 picture fits 240 by 50 at scale min(0.6, 0.5) = 0.5, giving 200 by 50.
    EXPECT_EQ(shownSize(*first), QSize(200, 50));
    testsupport::saveScreenshot(&row, QStringLiteral("network_image_loaded"));

    // A widget built later shows the kept image at once and asks nothing.
    NetworkImage later(QSize(100, 100), fallbackPicture());
    later.setUrl(url("/images/logo.png"));
    EXPECT_FALSE(later.showsFallback());
    // In 100 by 100 the scale is min(0.25, 1) = 0.25, giving 100 by 25.
    EXPECT_EQ(shownSize(later), QSize(100, 25));
    EXPECT_EQ(requestsTo("/images/logo.png"), 1U);
}

TEST(NetworkImageOpacityTest, ItsOpacityBlendsWhatItShowsWithWhatIsBeneath) {
    QWidget backdrop;
    backdrop.setStyleSheet(QStringLiteral("background: white;"));
    // WA_StyledBackground makes the plain QWidget paint the white from its style sheet, so the
    // grey is blended over white.
    backdrop.setAttribute(Qt::WA_StyledBackground);
    NetworkImage image(QSize(120, 30), fallbackPicture(), &backdrop);
    backdrop.resize(image.size());
    const struct {
        qreal opacity;
        int grey; // the fallback's dark grey, 128, over white, 255
    } cases[] = {{1.0, 128}, {0.5, 192}};
    for (const auto& each : cases) {
        image.setOpacity(each.opacity);
        // Pixel (60, 15) is the centre of the 120 by 30 image. At opacity 0.5 it should read 128 ×
        // 0.5 + 255 × 0.5 = 191.5, hence 192 within one.
        const QColor shown = backdrop.grab().toImage().pixelColor(60, 15);
        EXPECT_NEAR(shown.red(), each.grey, 1) << each.opacity;
        testsupport::saveScreenshot(&backdrop,
                                    QStringLiteral("network_image_at_opacity_%1").arg(each.opacity));
    }
}

TEST_F(NetworkImageTest, WhatIsNoUsableImageLeavesTheFallback) {
    // While the cap object lives, an answer of kBytes + 1 bytes is one byte too many.
    const testsupport::SmallAnswerCap cap;
    // Format_Mono and a single fill keep the encoded PNG small while the pixel count stays at 8000
    // × 5001.
    QImage huge(8000, 5001, QImage::Format_Mono); // more pixels than are ever decoded
    huge.fill(0);
    struct Case {
        const char* name;
        standin::RouteOverride answer;
    };
    const Case cases[] = {
        {"not found", {404, "text/plain", "no", {}}},
        {"not an image", {200, "image/png", "<html>erro</html>", {}}},
        {"above the answer cap", {200, "image/png", std::string(cap.kBytes + 1, 'x'), {}}},
        {"too many pixels", {200, "image/png", testsupport::pngBytes(huge), {}}},
    };
    int n = 0;
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Each case gets its own path, so a failure kept for one URL cannot answer for the next.
        const std::string path = "/images/" + std::to_string(++n) + ".png";
        serve(path, each.answer);
        NetworkImage image(QSize(120, 30), fallbackPicture());
        EXPECT_FALSE(load(image, url(path)));
        EXPECT_TRUE(image.showsFallback());
        // Pixel (5, 5) still reads the fallback's dark grey, so the fallback is what is drawn.
        EXPECT_EQ(image.pixmap(Qt::ReturnByValue).toImage().pixel(5, 5), QColor(Qt::darkGray).rgb());
    }
}

TEST_F(NetworkImageTest, ASilentHostFailsAtTheDeadlineAndIsAskedAgainOnlyAfterAMinute) {
    serve("/images/slow.png", {200, "image/png", stripes(QSize(40, 40)), {}});
    server.hold("/images/slow.png"); // the host takes the request and says nothing
    NetworkImage image(QSize(40, 40), fallbackPicture());
    QSignalSpy settled(&image, &NetworkImage::loaded);
    image.setUrl(url("/images/slow.png"));
    // Time moves only after the host has logged the request, so the fetch is already in flight
    // when the deadline is counted.
    ASSERT_TRUE(testsupport::waitUntil([&] { return requestsTo("/images/slow.png") == 1; }));
    scheduler.advance(std::chrono::seconds(29));
    // After 29 seconds, once pending events have run, no result may have come yet.
    ASSERT_TRUE(testsupport::waitUntilEventLoopIdle());
    EXPECT_TRUE(settled.isEmpty());
    // The 30th second reaches the deadline, and the widget settles with false.
    scheduler.advance(std::chrono::seconds(1));
    ASSERT_TRUE(testsupport::waitUntil([&] { return !settled.isEmpty(); }));
    EXPECT_FALSE(settled.last().at(0).toBool());

    // Screens redrawn within the minute do not ask the host again, which answers by now.
    server.release("/images/slow.png");
    // Within the retry delay the remembered failure answers at once with false, and the host,
    // though now released, is not asked.
    NetworkImage redrawn(QSize(40, 40), fallbackPicture());
    EXPECT_FALSE(load(redrawn, url("/images/slow.png")));
    EXPECT_EQ(requestsTo("/images/slow.png"), 1U);

    // Past kRetryAfter the failure no longer stands, so a new widget fetches again and gets the
    // image.
    scheduler.advance(NetworkImageCache::kRetryAfter);
    NetworkImage retried(QSize(40, 40), fallbackPicture());
    EXPECT_TRUE(load(retried, url("/images/slow.png")));
    EXPECT_EQ(requestsTo("/images/slow.png"), 2U);
}

} // namespace
