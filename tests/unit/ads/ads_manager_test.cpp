// The ad manager in front of our local ad layer: how it starts the two SDKs, the banner it
// keeps, and the interstitial it shows behind the juice scene's ads panel.
#include "game/ads/ads_manager.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/scene/game_object.h"
#include "tests/unit/ads/ad_test_world.h"

namespace {

using ads_test::AdTestWorld;
using game::AdsManager;

// The two units differ only in their last part, so the live pass of the first test fails if a
// banner request goes out with the interstitial's unit or the other way round.
constexpr const char* kBannerUnit = "ca-app-pub-1111111111111111/2222222222";
constexpr const char* kInterstitialUnit = "ca-app-pub-1111111111111111/3333333333";

// The JSON is joined from raw pieces and nothing is escaped, so a unit with a quote or a backslash
// in it would break the scene. isTesting goes in as a bare JSON boolean, not as a string.
std::string adsManagerObject(bool testing) {
    return std::string(
               R"({"name": "AdsManager", "components": [{"type": "AdsManager", "isTesting": )") +
           (testing ? "true" : "false") + R"(, "admob_banner": ")" + kBannerUnit +
           R"(", "admob_interstitial": ")" + kInterstitialUnit + R"(", "SDK_KEY": "key-42"}]})";
}

// An early scene with the ad manager, and a juice scene reduced to what its controller needs to
// ask for the interstitial behind its ads panel. "under" is a game button right under the
// interstitial's close button.
ads_test::Scenes scenes(bool testing = true) {
    // Only AdsAgain carries this canvas, which is why the showing test moves to that scene before
    // it closes the advert and then taps the button.
    const std::string under =
        R"({"name": "Canvas", "scale": 0.013333333, "size": [1334, 750], "children": [
             {"name": "under", "position": [580, 290], "size": [160, 160], "image": {},
              "button": {}}]})";
    // Every scene brings its own copy of the manager, so any of them can be the one that starts
    // it, and each later load puts a duplicate beside the kept one. The ads panel begins inactive:
    // a test that finds it active knows the juice scene has opened it.
    return {
        {"AdsEarly", R"({"scene": "AdsEarly", "objects": [)" + adsManagerObject(testing) + "]}"},
        {"AdsAgain",
         R"({"scene": "AdsAgain", "objects": [)" + adsManagerObject(testing) + ", " + under + "]}"},
        {"JuiceProbe", R"({"scene": "JuiceProbe", "objects": [)" + adsManagerObject(testing) + R"(,
            {"name": "Canvas", "scale": 0.013333333, "size": [1334, 750],
             "components": [{"type": "Juicemaking", "adspanel": "adspanel"}],
             "children": [{"name": "plate", "size": [100, 100]},
                          {"name": "adspanel", "active": false, "size": [1334, 750],
                           "image": {"blocksPointer": true}}]}]})"},
    };
}

TEST(AdsManager, StartsBothSdksAsConfiguredInEitherMode) {
    // Each mode gets a fresh world, so the counts of one pass don't carry into the next.
    for (bool testing : {true, false}) {
        SCOPED_TRACE(testing ? "test mode" : "live mode");
        AdTestWorld w(scenes(testing));
        w.load("AdsEarly");
        w.frames(1);

        const auto init = w.ad("sdk_init");
        ASSERT_EQ(init.size(), 1u);
        EXPECT_EQ(init[0]["app_id"], kInterstitialUnit)
            << "the interstitial unit doubles as the app id";
        const auto requests = w.ad("interstitial_request");
        ASSERT_EQ(requests.size(), 1u);
        // Test mode swaps the unit in the request for the manager's own test unit, while the app
        // id checked above stays the configured one in both modes.
        EXPECT_EQ(requests[0]["unit"],
                  testing ? AdsManager::kTestInterstitialUnit : kInterstitialUnit);
        // Both lists must be present though empty, and an ordered_json comparison also looks at
        // key order, so test_devices has to come before keywords.
        EXPECT_EQ(requests[0]["request"],
                  (nlohmann::ordered_json{{"test_devices", nlohmann::ordered_json::array()},
                                          {"keywords", nlohmann::ordered_json::array()}}));

        // Comparing the whole list fixes the order and rules out extra calls: the key is set
        // before initialize, and the rest follows it.
        EXPECT_EQ(w.network().calls(),
                  (std::vector<std::string>{"set_sdk_key", "initialize", "set_test_ads",
                                            "set_event_receiver", "set_rewarded_video_username"}));
        EXPECT_EQ(w.network().sdkKey(), "key-42");
        // This and the other network values are expected unchanged in both passes: isTesting picks
        // the ad units and does not decide the network's test flag.
        EXPECT_EQ(w.network().testAds(), "true");
        EXPECT_EQ(w.network().eventReceiver(), "MainMenu");
        EXPECT_EQ(w.network().rewardedVideoUsername(), "demo_user");

        // The start has requested only the interstitial so far; the banner's request goes out with
        // this call.
        AdsManager::Instance(w.world())->Show_AdmobBanner();
        EXPECT_EQ(w.ad("banner_request").at(0)["unit"],
                  testing ? AdsManager::kTestBannerUnit : kBannerUnit);
        EXPECT_TRUE(w.game.any("AdsManager")->kept());
    }
}

TEST(AdsManager, ALaterCopyRemovesItselfAndNeverStarts) {
    AdTestWorld w(scenes());
    w.load("AdsEarly");
    w.frames(1);
    AdsManager* first = AdsManager::Instance(w.world());
    for (const char* scene : {"AdsAgain", "AdsEarly", "JuiceProbe"}) {
        w.world().loadScene(scene);
        w.frames(2);
        EXPECT_EQ(AdsManager::Instance(w.world()), first) << scene;
    }
    // Four scenes were loaded, each with its own manager, yet the log holds the start of the first
    // alone: one init and the five network calls listed in the test above.
    EXPECT_EQ(w.ad("sdk_init").size(), 1u);
    EXPECT_EQ(w.network().calls().size(), 5u);
}

TEST(AdsManager, TwoBannerRequestsLeaveOneBannerAndDestroyingTwiceIsHarmless) {
    AdTestWorld w(scenes());
    w.load("AdsEarly");
    w.frames(1);
    AdsManager& ads = *AdsManager::Instance(w.world());

    ads.Hide_Admob_Banner();  // the juice scene on a first run: no banner yet
    EXPECT_TRUE(w.ad("banner_destroy").empty());

    ads.Show_AdmobBanner();  // the topping scene
    w.seconds(1);
    ads.Show_AdmobBanner();  // the menu after a replay
    w.seconds(1);
    EXPECT_EQ(w.ads().bannersShowing(), 1u);
    ASSERT_EQ(w.ad("banner_destroy").size(), 1u);
    // The second Show has to destroy the banner the manager already holds, so the one destroy on
    // record must name the banner of the first request.
    EXPECT_EQ(w.ad("banner_destroy")[0]["banner"], w.ad("banner_request")[0]["banner"]);

    ads.Hide_Admob_Banner();  // the juice scene
    EXPECT_EQ(w.ads().bannersShowing(), 0u);
    ads.Show_AdmobBanner();  // the topping scene: the hidden banner is destroyed once more
    w.seconds(1);
    const auto destroyed = w.ad("banner_destroy");
    // Three destroys in all: the first banner at the second Show, the second banner at Hide, and
    // that same second banner again at the third Show, since Hide leaves the manager still holding
    // it.
    ASSERT_EQ(destroyed.size(), 3u);
    EXPECT_EQ(destroyed[1]["banner"], destroyed[2]["banner"]);
    EXPECT_EQ(destroyed[2]["already_destroyed"], true);
    EXPECT_EQ(w.ads().bannersShowing(), 1u);
}

TEST(AdsManager, InterstitialEventsComeFromTheSdkThreadAsLogLines) {
    AdTestWorld w(scenes());
    w.load("AdsEarly");
    w.frames(1);
    std::thread::id heardOn;
    // The handler is added after the manager's first frame, when the interstitial exists, and
    // before the 1.5 s load is over; later it would miss the event.
    AdsManager::Instance(w.world())->interstitial->OnAdLoaded.subscribe(
        [&](const void*, const engine::AdEventArgs&) { heardOn = std::this_thread::get_id(); });
    w.seconds(2);

    EXPECT_TRUE(w.logged("HandleInterstitialLoaded event received"));
    EXPECT_TRUE(AdsManager::Instance(w.world())->interstitial->isLoaded());
    // A default id names no thread, so this check also holds if the handler never ran. The
    // comparison with sdkThread() below is what proves that it did.
    EXPECT_NE(heardOn, std::this_thread::get_id());
    EXPECT_EQ(heardOn, w.ads().sdkThread());
}

TEST(AdsManager, AFailedLoadIsLoggedAndNeverRetriedAndThePanelStillGoes) {
    AdTestWorld w(scenes());
    // The manager requests its interstitial as it starts, so the device must be offline before the
    // scene loads for that request to fail.
    w.game.reachability().set(false);
    w.load("AdsEarly");
    w.seconds(2);
    EXPECT_TRUE(w.logged("AD Loading Failed Network Error: the device is offline"));

    w.game.reachability().set(true);  // back online when the juice scene asks
    w.world().loadScene("JuiceProbe");
    w.frames(2);
    EXPECT_TRUE(w.game.active("adspanel"));
    w.seconds(1.1);
    EXPECT_FALSE(w.game.active("adspanel"));
    EXPECT_TRUE(w.ad("interstitial_show").empty());
    // The one request is the failed one from the first scene: neither being online again nor the
    // juice scene's asking led to another.
    EXPECT_EQ(w.ad("interstitial_request").size(), 1u);
    EXPECT_FALSE(w.ads().interstitialShowing());
}

TEST(AdsManager, NothingLoadedYetStillHidesTheJuiceScenesAdsPanel) {
    AdTestWorld w(scenes());
    w.load("JuiceProbe");  // the manager starts with this scene: its interstitial needs 1.5 s
    w.frames(2);
    ASSERT_TRUE(w.game.active("adspanel"));
    // Two frames and 1.1 s make about 1.13 s since the start, enough for the panel to go but short
    // of the 1.5 s the interstitial needs.
    w.seconds(1.1);
    EXPECT_FALSE(w.game.active("adspanel"));
    EXPECT_TRUE(w.ad("interstitial_show").empty());
    EXPECT_EQ(w.ad("interstitial_request").size(), 1u) << "no new request without a showing";
}

TEST(AdsManager, ALoadedInterstitialShowsOverTheGameAndClosesAtOnce) {
    AdTestWorld w(scenes());
    w.load("AdsEarly");
    w.seconds(2);
    w.world().loadScene("JuiceProbe");
    w.frames(1);
    w.seconds(1.1);

    EXPECT_FALSE(w.game.active("adspanel"));
    ASSERT_TRUE(w.ads().interstitialShowing());
    const auto requests = w.ad("interstitial_request");
    ASSERT_EQ(requests.size(), 2u) << "a fresh one is requested while the shown one is up";
    // Equal frame numbers show that the replacement is requested in the very frame of the showing,
    // not when the advert closes.
    EXPECT_EQ(requests[1]["frame"], w.ad("interstitial_show").at(0)["frame"]);
    EXPECT_TRUE(w.logged("HandleInterstitialOpened event received"));

    // A tap on the advert is the advert's, and it leaves the game only when the one who guards
    // the ways out lets it; the close button works on the first try.
    w.tapAt({667, 400});
    w.frames(1);
    EXPECT_FALSE(w.logged("HandleInterstitialLeftApplication event received"));
    int asked = 0;
    // The callback is handed the way out as a function, and the game is left only if it calls it.
    // The tap before this had no callback and so led nowhere.
    w.ads().setBeforeLeaving([&asked](std::function<void()> leave) {
        ++asked;
        leave();
    });
    const engine::Vec2 close = w.ads().closeButtonCentre();
    w.tapAt({close.x, close.y + 200});  // below the close button, beside the card
    w.frames(1);
    EXPECT_EQ(asked, 0) << "only the advert itself leads out";
    w.tapAt({667, 400});
    w.frames(1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(w.logged("HandleInterstitialLeftApplication event received"));
    // The advert stays up across a scene load, so it is closed here over another scene than the
    // one that opened it.
    w.world().loadScene("AdsAgain");
    w.frames(1);
    w.tapAt(w.ads().closeButtonCentre());
    EXPECT_FALSE(w.ads().interstitialShowing());
    EXPECT_TRUE(w.logged("HandleRewardBasedVideoClosed event received"));
    EXPECT_TRUE(w.game.eventsOf("press").empty()) << "the game under the advert heard nothing";
    w.tap("under");
    EXPECT_EQ(w.game.eventsOf("press").size(), 1u)
        << "and hears the pointer again once it is closed";

    // Only the first interstitial is listened to.
    w.seconds(2);
    int loadedLines = 0;
    for (const auto& line : w.game.log().lines())
        loadedLines += line == "HandleInterstitialLoaded event received";
    EXPECT_EQ(loadedLines, 1);
    const auto events = w.ad("interstitial_event");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "loaded");
    EXPECT_EQ(events.back()["subscribed"], false);
}

}  // namespace
