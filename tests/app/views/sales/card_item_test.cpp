/*
 * Checks how the sales quick-pick cards paint their pictures. A grabbed card is sampled near its
 * bottom-right corner and in its middle to tell the states apart: a picture drawn at half opacity,
 * a grey box while it loads, or the bare theme colour with an icon when loading fails. Fading
 * blends the whole card with what lies behind it. The fixture clears the image cache so each test
 * loads pictures afresh, serves a plain red PNG, and holds the slow picture's route until the
 * fixture ends so that picture stays loading. A second test checks the same states on the product
 * and service cards of the sales page.
 */
#include "app/navigator.h"
#include "app/views/sales/card_item.h"
#include "app/widgets/network_image_cache.h"
#include "app/widgets/theme.h"
#include "support/print_qstring.h"
#include "support/screen_fixture.h"
#include "support/screenshot.h"
#include "support/test_pictures.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdlib>

namespace {

using sales::CardItem;

const QColor kRed(0xD0, 0x20, 0x20);

QColor blend(const QColor& over, const QColor& under, double opacity) {
    const auto mix = [&](int a, int b) {
        // Mixes each channel and rounds it, for example 0xD0 = 208 over 0 at 0.5 gives 104.
        return static_cast<int>(std::lround(a * opacity + b * (1 - opacity)));
    };
    return QColor(mix(over.red(), under.red()), mix(over.green(), under.green()),
                  mix(over.blue(), under.blue()));
}

bool near(const QColor& a, const QColor& b, int tolerance) {
    // Every channel must lie within the tolerance, and alpha is not compared.
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

std::string describe(const QColor& colour) {
    // Gives the colour as "#rrggbb" for failure messages.
    return colour.name().toStdString();
}

// Quick-pick cards with pictures served by the backend stand-in.
class CardPicturesTest : public testsupport::ScreenFixture {
protected:
    CardPicturesTest() {
        widgets::NetworkImageCache::instance().clear();
        session.backend().overrideRoute("GET", "/pictures/red.png",
                                        {200, "image/png", testsupport::plainPng(QSize(90, 60), kRed)});
        session.backend().hold("/pictures/slow.png");
    }
    ~CardPicturesTest() override { session.backend().release("/pictures/slow.png"); }

    QString picture(const char* name) {
        return QString::fromStdString(session.backend().baseUrl() + "/pictures/" + name);
    }
    CardItem* card(const QString& name) const { return find<CardItem>(name); }
};

// How many pixels of the image's middle stand out from `card`, its colour: what an icon draws.
int markedPixelsInTheMiddle(const QImage& image, const QColor& card) {
    const QPoint middle = image.rect().center();
    int marked = 0;
    // Scans a 32 by 32 square around the centre and counts the pixels that differ from the card's
    // colour by more than 40 in some channel.
    for (int y = middle.y() - 16; y < middle.y() + 16; ++y)
        for (int x = middle.x() - 16; x < middle.x() + 16; ++x)
            marked += !near(image.pixelColor(x, y), card, 40);
    return marked;
}

TEST_F(CardPicturesTest, APictureCoversTheCardAtHalfOpacityAGreyBoxWhileItLoadsAndAnIconWhenItFails) {
    const QColor primary = widgets::Theme::primary();
    const QColor halfRed = blend(kRed, primary, 0.5);
    const struct {
        const char* name;
        const char* picture; // none when null
        bool faded;
        CardItem::Picture shows;
        // The expected colour is a function of the sampled background, because a faded card blends
        // with whatever is behind it.
        std::function<QColor(const QColor& background)> colour;
        bool icon;
    } cases[] = {
        {"no picture", nullptr, false, CardItem::Picture::None, [&](const QColor&) { return primary; },
         false},
        {"picture", "red.png", false, CardItem::Picture::Shown, [&](const QColor&) { return halfRed; },
         false},
        {"loading", "slow.png", false, CardItem::Picture::Loading,
         [&](const QColor&) { return blend(QColor(0xE0, 0xE0, 0xE0), primary, 0.5); }, false},
        {"failed", "missing.png", false, CardItem::Picture::Failed, [&](const QColor&) { return primary; },
         true},
        {"faded picture", "red.png", true, CardItem::Picture::Shown,
         [&](const QColor& background) { return blend(halfRed, background, 0.5); }, false},
        {"faded without picture", nullptr, true, CardItem::Picture::None,
         [&](const QColor& background) { return blend(primary, background, 0.5); }, false},
    };
    for (const auto& each : cases) {
        CardItem item(QString(), QString(), each.picture ? picture(each.picture) : QString(), 1, std::nullopt,
                      {});
        item.resize(120, CardItem::kHeight);
        item.setFaded(each.faded);
        // Loading is asynchronous, so the test waits for the expected state; the slow picture's
        // route is held, so that card stays loading.
        EXPECT_TRUE(testsupport::waitUntil([&] { return item.picture() == each.shows; })) << each.name;
        const QImage image = item.grab().toImage();
        // The top-left pixel lies outside the rounded corner and shows what is behind the card.
        const QColor background = image.pixelColor(0, 0); // beside the rounded corner
        // The bottom right, clear of the texts.
        const QColor shown = image.pixelColor(item.width() - 10, item.height() - 10);
        // A tolerance of 3 allows for rounding in the blend.
        EXPECT_TRUE(near(shown, each.colour(background), 3)) << each.name << ": " << describe(shown);
        // More than 20 marked pixels counts as an icon, and only the failed case expects one.
        EXPECT_EQ(markedPixelsInTheMiddle(image, shown) > 20, each.icon) << each.name;
        testsupport::saveScreenshot(
            &item, QStringLiteral("card_item_") +
                       QString::fromUtf8(each.name).replace(QLatin1Char(' '), QLatin1Char('_')));
    }
}

TEST_F(CardPicturesTest, TheSalesPageCardsShowTheirProductsAndServicesPictures) {
    session.backend().withData([&](standin::BackendData& data) {
        data.products[0]["photos"] = picture("red.png").toStdString();
        data.products[1]["photos"] = picture("missing.png").toStdString();
        data.products[3]["photos"] = picture("red.png").toStdString(); // nothing in stock: faded
        data.services[1]["photo_url"] = picture("slow.png").toStdString();
    });
    window.resize(800, 800);
    openCashier();
    window.navigator().replaceAllWithHome(0);
    ASSERT_NE(shownSalesPage(), nullptr);
    ASSERT_TRUE(testsupport::waitUntil([&] {
        return card(QStringLiteral("productCard0"))->picture() == CardItem::Picture::Shown &&
               card(QStringLiteral("productCard1"))->picture() == CardItem::Picture::Failed &&
               card(QStringLiteral("productCard3"))->picture() == CardItem::Picture::Shown;
    }));
    // The slow service picture is still held, so its card stays loading, while cards with no
    // picture URL show none.
    EXPECT_EQ(card(QStringLiteral("serviceCard1"))->picture(), CardItem::Picture::Loading);
    EXPECT_EQ(card(QStringLiteral("serviceCard0"))->picture(), CardItem::Picture::None);
    EXPECT_EQ(card(QStringLiteral("productCard2"))->picture(), CardItem::Picture::None);
    testsupport::saveScreenshot(&window, QStringLiteral("sales_page_card_pictures"));
}

} // namespace
