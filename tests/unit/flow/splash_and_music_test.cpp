// The start of the game: the splash scene's loading bar and the load of the menu, and the two
// things that live through every scene load, one copy each: the music and the ad manager.
#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "game/flow/bg_sound_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/ui/image.h"
#include "tests/unit/flow/menu_test_scenes.h"

namespace {

using ads_test::AdTestWorld;
using flow_test::countNamed;
using flow_test::stubNextScene;

// The bar and the glass above it start half full, where the page's own loading picture leaves
// them, and fill on together.
TEST(Splash, TheBarFillsForThreeSecondsAndTheMenuLoadsAsItIsFull) {
    AdTestWorld w(stubNextScene());
    w.load("Splash");
    EXPECT_FLOAT_EQ(imageOf(*w.game.any("loadingbar")).fill, 0.5f);
    EXPECT_FLOAT_EQ(imageOf(*w.game.any("loadingjuice")).fill, 0.5f);

    float lastFill = 0;
    while (w.world().sceneName() == "Splash" && w.world().time() < 5) {
        lastFill = imageOf(*w.game.any("loadingbar")).fill;
        EXPECT_GE(lastFill, 0.5f);
        EXPECT_LE(lastFill, 1);
        EXPECT_NEAR(imageOf(*w.game.any("loadingjuice")).fill, lastFill, 0.01f)
            << "the glass fills with the bar, at " << w.world().time() << " s";
        w.frames(1);
        if (w.world().time() > 1.45 && w.world().time() < 1.55) {
            EXPECT_GT(imageOf(*w.game.any("loadingbar")).fill, 0.6f);
            EXPECT_LT(imageOf(*w.game.any("loadingbar")).fill, 0.9f);
        }
    }
    EXPECT_EQ(w.world().sceneName(), "MainMenu");
    EXPECT_NEAR(w.world().time(), 3.0, 1.5 / 60);
    EXPECT_GT(lastFill, 0.97f) << "the bar is full when the menu comes";
}

TEST(Music, OneKeeperAndOneAdManagerThroughRepeatedLoads) {
    AdTestWorld w(stubNextScene());
    w.load("Splash");
    w.frames(1);
    engine::GameObject* music = w.game.any("bgsound");
    ASSERT_NE(music, nullptr);
    game::AdsManager* ads = game::AdsManager::Instance(w.world());
    ASSERT_NE(ads, nullptr);
    EXPECT_EQ(game::BgSoundController::Instance(w.world()),
              music->tryGet<game::BgSoundController>());

    // The menu and the splash each bring their own music and ad manager, so every return to them
    // makes a duplicate to drop. The stub SelectionScene holds only a Canvas, so what is found
    // there must have come along from an earlier scene.
    for (const char* scene : {"MainMenu", "SelectionScene", "MainMenu", "Splash", "MainMenu"}) {
        SCOPED_TRACE(scene);
        w.world().loadScene(scene);
        w.frames(2);
        EXPECT_EQ(countNamed(w.world(), "bgsound"), 1);
        EXPECT_EQ(countNamed(w.world(), "AdsManager"), 1);
        // The same address as at the start shows that the first copy survived and the newcomer was
        // the one dropped.
        EXPECT_EQ(w.game.any("bgsound"), music);
        EXPECT_EQ(game::AdsManager::Instance(w.world()), ads);
    }

    int plays = 0, stops = 0;
    for (const auto& e : w.game.eventsOf("sound")) {
        if (e["object"] != "bgsound") continue;
        plays += e["action"] == "play";
        stops += e["action"] == "stop";
    }
    EXPECT_EQ(plays, 1) << "the music never starts twice";
    EXPECT_EQ(stops, 0);
    EXPECT_TRUE(soundOf(*music).isPlaying());
    EXPECT_EQ(w.ad("sdk_init").size(), 1u) << "a removed copy of the ad manager never starts";
}

TEST(Music, TheMenuCopyIsDroppedAndTheKeptVolumeStays) {
    AdTestWorld w(stubNextScene());
    w.load("MainMenu");
    w.frames(1);
    engine::GameObject* music = w.game.any("bgsound");
    // This call accounts for the single volume event counted at the end; a second one would mean
    // that the reload had touched the volume.
    soundOf(*music).setVolume(0.2f);  // as the drinking of the last scene leaves it

    w.world().loadScene("MainMenu");
    w.frames(1);
    EXPECT_EQ(countNamed(w.world(), "bgsound"), 1);
    EXPECT_EQ(w.game.any("bgsound"), music);
    EXPECT_FLOAT_EQ(soundOf(*music).volume, 0.2f);
    EXPECT_EQ(w.game.audio().playing(), 1u);
    int volumeChanges = 0;
    for (const auto& e : w.game.eventsOf("sound")) volumeChanges += e["action"] == "volume";
    EXPECT_EQ(volumeChanges, 1) << "nothing resets the volume";
}

}  // namespace
