// Our local ad layer on its own: what it draws, and whose pointer events are whose while an
// interstitial covers the game.
#include "platform/ads/local_ads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using engine::PointerEvent;

// The ad layer with a clock of its own and no game behind it. online and trace come before ads,
// which uses both, so they are built before it and destroyed after it.
struct Layer {
    engine::FixedReachability online{true};
    std::vector<nlohmann::ordered_json> trace;
    engine::LocalMobileAds ads{online,
                               [this](nlohmann::ordered_json l) { trace.push_back(std::move(l)); }};
    double now = 0;

    // One frame: returns the events left for the game.
    std::vector<PointerEvent> frame(std::vector<PointerEvent> events = {}) {
        now += 1.0 / 60;
        // beforeFrame edits the list in place, taking out the events the layer keeps for itself,
        // so what remains is the game's share.
        ads.beforeFrame(now, events);
        return events;
    }
    void seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60); ++i) frame();
    }
    int drawn(const std::string& picture) {
        // Draws into a new list each time, so the count is for the present moment and nothing adds
        // up between calls.
        engine::DrawList list;
        ads.draw(list);
        int n = 0;
        for (const auto& c : list.commands) n += c.picture == picture;
        return n;
    }
};

PointerEvent down(engine::Vec2 p) {
    return {PointerEvent::Type::Down, p.x, p.y};
}
PointerEvent move(engine::Vec2 p) {
    return {PointerEvent::Type::Move, p.x, p.y};
}
PointerEvent up(engine::Vec2 p) {
    return {PointerEvent::Type::Up, p.x, p.y};
}

// The game keeps its grown-ups' buttons in the corners; a screen taller than the game has a bar
// above it, where the banner goes, out of the game altogether.
TEST(LocalAds, TheBannerKeepsToTheMiddleAndGoesInTheBarAboveTheGameWhereThereIsOne) {
    Layer l;
    auto banner = l.ads.makeBanner("unit", engine::AdSize::SmartBanner, engine::AdPosition::Top);
    banner->loadAd({});
    l.seconds(1);
    struct Case {
        float barAbove;
        bool inBar;
    };
    // No bar and a bar of 40 both leave the banner on the game, while a bar of 120 takes it in.
    for (const Case c : {Case{0, false}, Case{40, false}, Case{120, true}}) {
        SCOPED_TRACE("bar above " + std::to_string(c.barAbove));
        engine::DrawList list;
        list.bars.top = c.barAbove;
        l.ads.draw(list);
        // Without this the checks in the loop would pass on an empty list.
        ASSERT_FALSE(list.commands.empty());
        for (const auto& d : list.commands) {
            EXPECT_EQ(d.band, c.inBar);
            // On a canvas 1334 wide the strip has to lie between x 300 and x 1034. The absolute
            // value keeps the sum right if a picture is drawn with a negative width.
            EXPECT_GE(d.centerX - std::fabs(d.width) / 2, 300) << "clear of the corners";
            EXPECT_LE(d.centerX + std::fabs(d.width) / 2, 1334 - 300);
            // The game's top edge is y 0 and y grows downwards, so a banner in the bar ends at or
            // above 0 and one on the game starts at or below it, give or take half a unit.
            if (c.inBar)
                EXPECT_LE(d.centerY + d.height / 2, 0.5f) << "above the game";
            else
                EXPECT_GE(d.centerY - d.height / 2, -0.5f) << "on the game, at its top";
        }
    }
}

TEST(LocalAds, ABannerIsAStripAtTheTopOnceLoadedAndOnlyWhenOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        Layer l;
        l.online.set(online);
        auto banner =
            l.ads.makeBanner("unit", engine::AdSize::SmartBanner, engine::AdPosition::Top);
        banner->loadAd({});
        EXPECT_EQ(l.drawn("pictures/ad_banner_house.svg"), 0) << "nothing before it has loaded";
        l.seconds(1);
        EXPECT_EQ(l.ads.bannersShowing(), online ? 1u : 0u);

        engine::DrawList list;
        l.ads.draw(list);
        for (const auto& c : list.commands)
            EXPECT_LE(c.centerY + c.height / 2, 80) << "the strip stays at the top";
        // Unlike an interstitial, a banner takes no pointer events, so the press comes back
        // whether or not the strip is showing.
        EXPECT_EQ(l.frame({down({667, 30})}).size(), 1u)
            << "a tap on the strip still reaches the game";

        banner->destroy();
        // The second call checks that destroying a banner twice does no harm.
        banner->destroy();
        EXPECT_EQ(l.drawn("pictures/ad_banner_house.svg"), 0);
    }
}

TEST(LocalAds, TheInterstitialCoversTheGameAndItsCloseButtonWorksAtOnce) {
    Layer l;
    bool closed = false;
    auto ad = l.ads.makeInterstitial("unit");
    // Subscribed before the advert is shown, so the closing cannot be missed.
    ad->OnAdClosed.subscribe([&](const void*, const engine::AdEventArgs&) { closed = true; });
    ad->loadAd({});
    l.seconds(2);
    ad->show();
    EXPECT_EQ(l.drawn("pictures/ad_close.svg"), 1)
        << "the close button is there from the first frame";

    const engine::Vec2 close = l.ads.closeButtonCentre();
    // A whole press away from the close button, all in one frame: the advert swallows the three
    // events and stays up.
    EXPECT_TRUE(l.frame({down({667, 375}), move({700, 380}), up({700, 380})}).empty());
    EXPECT_TRUE(l.ads.interstitialShowing());
    EXPECT_TRUE(l.frame({down(close)}).empty());
    // The release that closes the advert is swallowed too, so the game never gets a release
    // without its press.
    EXPECT_TRUE(l.frame({up(close)}).empty());
    EXPECT_FALSE(l.ads.interstitialShowing());
    EXPECT_TRUE(closed);
    EXPECT_EQ(l.drawn("pictures/ad_interstitial_house.svg"), 0);
    EXPECT_EQ(l.frame({down({667, 375})}).size(), 1u) << "the game has the pointer back";
}

TEST(LocalAds, APressTheGameHadBeforeTheAdvertKeepsItsRelease) {
    Layer l;
    auto ad = l.ads.makeInterstitial("unit");
    ad->loadAd({});
    l.seconds(2);
    // This press reaches the game because no advert is up yet. Its move and release must follow it
    // there even once the advert covers the screen, or the game would be left with a finger that
    // never lifts.
    EXPECT_EQ(l.frame({down({100, 600})}).size(), 1u);
    ad->show();
    const auto left = l.frame({move({120, 610}), up({120, 610})});
    ASSERT_EQ(left.size(), 2u);
    EXPECT_EQ(left[1].type, PointerEvent::Type::Up);
    EXPECT_TRUE(l.frame({down({100, 600})}).empty()) << "a new press is the advert's";
}

TEST(LocalAds, ShowingWhatHasNotLoadedDoesNothing) {
    Layer l;
    // Offline, the load does not complete however long the test waits, which leaves show() with
    // nothing to put up.
    l.online.set(false);
    auto ad = l.ads.makeInterstitial("unit");
    ad->loadAd({});
    l.seconds(2);
    EXPECT_FALSE(ad->isLoaded());
    ad->show();
    l.frame();
    EXPECT_FALSE(l.ads.interstitialShowing());
    // The refused show is still traced, and it has to be the last line, so the frame after it may
    // add none.
    EXPECT_EQ(l.trace.back()["what"], "interstitial_show");
    EXPECT_EQ(l.trace.back()["shown"], false);
}

}  // namespace
