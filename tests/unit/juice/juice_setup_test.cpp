// The juice scene's start: the fruit's plate, the blender panel, the blender choice, the ads
// panel in front of the interstitial, and the shared controller instance.
#include <gtest/gtest.h>

#include "game/ads/ads_manager.h"
#include "platform/input/pointer_router.h"
#include "tests/unit/ads/ad_test_world.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

class SetupEachFruit : public ::testing::TestWithParam<Fruit> {};

TEST_P(SetupEachFruit, ItsPlateArrivesAndTheBlenderPanelRestsTwoSecondsIn) {
    JuiceWorld w(GetParam().id);
    EXPECT_EQ(w.game.state().level, "juicemaking");
    for (const auto& f : allFruits())
        EXPECT_EQ(w.any(f.plateGroup).activeSelf(), f.id == GetParam().id) << f.plateGroup;

    w.game.seconds(1.9);
    EXPECT_FALSE(w.colliderOn("gridBlendermachine1")) << "the panel is still on its way";
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridBlendermachine1"); }, 0.2));
    // Two slides of 1 s from the start step in the first frame; the second begins on the
    // frame after the first ends.
    EXPECT_NEAR(w.now(), 1.0 / 60 + 2.0, 1.5 / 60);
    EXPECT_FLOAT_EQ(w.localX("plate"), 654);
    EXPECT_FLOAT_EQ(w.localX("BlanderGrid"), -674);
    for (const char* machine : {"gridBlendermachine2", "gridBlendermachine3"})
        EXPECT_TRUE(w.colliderOn(machine));
    EXPECT_TRUE(w.imageOn("Selectblander"));
    EXPECT_TRUE(w.imageOn("blandergridarrow"));
    // With no ad manager the set-up stops before the ads panel, which stays hidden.
    EXPECT_FALSE(w.any("adspanel").activeSelf());
}

INSTANTIATE_TEST_SUITE_P(JuiceSetup, SetupEachFruit, ::testing::ValuesIn(allFruits()), fruitName);

TEST(JuiceSetup, AnUnknownFruitSlidesInAnEmptyPlateAndStillOffersTheBlenders) {
    JuiceWorld w("kiwi");
    for (const auto& f : allFruits()) EXPECT_FALSE(w.any(f.plateGroup).activeSelf());
    w.chooseBlender(1);
    EXPECT_TRUE(w.any("blander1").activeSelf());
}

class SetupEachBlender : public ::testing::TestWithParam<int> {};

TEST_P(SetupEachBlender, ChoosingItShowsItSwitchesThePanelOffAndOffersTheCap) {
    const int chosen = GetParam();
    JuiceWorld w("cherry");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridBlendermachine1"); }));
    w.game.tap("gridBlendermachine" + std::to_string(chosen));

    for (int b = 1; b <= 3; ++b) {
        EXPECT_EQ(w.any("blander" + std::to_string(b)).activeSelf(), b == chosen);
        EXPECT_FALSE(w.buttonOn("gridBlendermachine" + std::to_string(b)));
        EXPECT_TRUE(w.colliderOn("gridBlendermachine" + std::to_string(b)))
            << "only the buttons go off";
    }
    EXPECT_EQ(w.controller().chosenBlender(), chosen);
    w.game.frames(1);
    EXPECT_FALSE(w.present("Selectblander"));
    EXPECT_FALSE(w.present("blandergridarrow"));
    EXPECT_FALSE(w.colliderOn("blander1cap")) << "not before the panel has gone";

    // A second tap, on another blender, changes nothing.
    const int other = chosen % 3 + 1;
    w.game.tap("gridBlendermachine" + std::to_string(other));
    EXPECT_FALSE(w.any("blander" + std::to_string(other)).activeSelf());

    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("blander1cap"); }, 1.1));
    EXPECT_FLOAT_EQ(w.localX("BlanderGrid"), -1118);
    EXPECT_TRUE(w.textOn("RemoveJugcap"));
    EXPECT_TRUE(w.imageOn("blander1caparrow"));
    EXPECT_TRUE(animationOf(w.any("blander1caparrow")).enabled());
}

INSTANTIATE_TEST_SUITE_P(JuiceSetup, SetupEachBlender, ::testing::Values(1, 2, 3),
                         [](const auto& blender) {
                             return "Blender" + std::to_string(blender.param);
                         });

TEST(JuiceSetup, ATapFromAnyOtherButtonShowsNoBlenderButTheSceneStillMovesOn) {
    JuiceWorld w("mango");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridBlendermachine1"); }));
    w.controller().call("HandleBlander", &w.any("plate"));
    w.game.frames(1);
    EXPECT_EQ(w.controller().chosenBlender(), 0);
    for (int b = 1; b <= 3; ++b) EXPECT_TRUE(w.buttonOn("gridBlendermachine" + std::to_string(b)));
    EXPECT_FALSE(w.present("Selectblander"));
    EXPECT_FALSE(w.present("blandergridarrow"));
    w.game.seconds(1.1);
    EXPECT_FLOAT_EQ(w.localX("BlanderGrid"), -1118);
    EXPECT_TRUE(w.imageOn("blander1caparrow"));
}

TEST(JuiceSetup, ALaterJuiceSceneTakesOverTheSharedController) {
    JuiceWorld w("banana");
    game::Juicemaking* first = &w.controller();
    EXPECT_EQ(game::Juicemaking::live(w.world()), first);
    w.game.load("Juicemaking");
    w.game.frames(1);
    ASSERT_NE(game::Juicemaking::live(w.world()), nullptr);
    EXPECT_NE(game::Juicemaking::live(w.world()), first);
    EXPECT_EQ(game::Juicemaking::live(w.world()), &w.controller());
}

// With the ad manager of an earlier scene in front of our local ad layer.
class JuiceAds : public ::testing::Test {
  protected:
    JuiceAds()
        : w(ads_test::Scenes{
              {"AdsFirst",
               R"({"scene": "AdsFirst", "objects": [{"name": "AdsManager", "components": [
                   {"type": "AdsManager", "isTesting": true, "admob_banner": "b",
                    "admob_interstitial": "i", "SDK_KEY": "k"}]}]})"}}) {}

    void startJuice(bool online) {
        w.game.reachability().set(online);
        w.load("AdsFirst");
        w.seconds(2);  // the first interstitial has loaded by now (when online)
        w.game.state().selecteditem = std::string("grapes");
        w.load("Juicemaking");
        w.frames(1);
        start = w.world().time();
    }
    bool panelShown() { return w.game.any("adspanel")->activeSelf(); }

    ads_test::AdTestWorld w;
    double start = 0;
};

TEST_F(JuiceAds, OnlineThePanelCoversTheSceneForOneSecondAndTheInterstitialFollows) {
    startJuice(true);
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(w.ad("interstitial_show").size(), 0u);
    // The panel blocks presses meant for the scene under it.
    EXPECT_EQ(w.world().system<engine::PointerRouter>().hitTest({667, 375}),
              w.game.any("adspanel"));
    w.seconds(0.95);
    EXPECT_TRUE(panelShown());
    w.seconds(0.1);
    EXPECT_FALSE(panelShown());
    ASSERT_EQ(w.ad("interstitial_show").size(), 1u);
    EXPECT_TRUE(w.ad("interstitial_show")[0]["shown"]);
    // The scene went on underneath: the blender panel arrives 2 s in as always.
    w.seconds(1.0);
    EXPECT_FLOAT_EQ(w.game.any("BlanderGrid")->localPosition().x, -674);
}

TEST_F(JuiceAds, OfflineThereIsNoPanelAndNoInterstitial) {
    startJuice(false);
    EXPECT_FALSE(panelShown());
    w.seconds(2.5);
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(w.ad("interstitial_show").size(), 0u);
    EXPECT_EQ(w.ad("banner_destroy").size(), 0u) << "no banner was made before";
}

}  // namespace
}  // namespace juice_test
