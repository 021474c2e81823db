// The topping scene driven as a child plays it: taps on the panels' buttons and a finger held
// on the glass, through the real scene file.
#include <gtest/gtest.h>

#include <fstream>

#include "game/scenes/topping/handle_drink.h"
#include "game/scenes/topping/topping.h"
#include "game/state/access_settings.h"
#include "game/state/general_script.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/fx/particle_emitter.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/game_world.h"

namespace {

using testing_support::GameWorld;

const char* const kFruits[] = {"stawberry", "cherry", "banana", "mango", "grapes", "mulberry"};

// The replay leads to the main menu; a bare one keeps these tests about this scene alone.
std::filesystem::path bareMenu() {
    return testing_support::standInScene("MainMenu");
}

class ToppingScene : public ::testing::Test {
  protected:
    GameWorld gw{bareMenu()};

    void start(const std::string& fruit, const std::string& glass) {
        gw.state().selecteditem = fruit;
        gw.state().glass = glass;
        gw.load("Topping");
        gw.frames(1);
    }
    // A background music object as the earlier scenes leave it behind.
    engine::AudioSource& music() {
        engine::GameObject& bg = gw.world().createObject("bgsound");
        auto& sound = bg.add<engine::AudioSource>();
        sound.clip = "sounds/bgmusic.wav";
        sound.loop = true;
        gw.world().keepAcrossScenes(bg);
        return sound;
    }
    void chooseTopping(const std::string& topping) {
        const bool biscuit = topping.rfind("biscuit", 0) == 0;
        gw.seconds(1.1);
        gw.tap(biscuit ? "Biscuit" : "Icecream");
        gw.seconds(1.1);
        gw.tap((biscuit ? "Biscuit" : "Cream") + topping.substr(biscuit ? 7 : 5));
    }
    void chooseStraw(int n) {
        gw.seconds(2.1);
        gw.tap("Straw" + std::to_string(n));
    }
    void readyToDrink(const std::string& fruit, const std::string& glass) {
        start(fruit, glass);
        chooseTopping("cream3");
        chooseStraw(2);
    }
    engine::Image& image(const std::string& name) { return imageOf(gw.find(name)); }
    bool buttonOn(const std::string& name) { return buttonOf(*gw.any(name)).enabled(); }
    float localX(const std::string& name) { return gw.any(name)->localPosition().x; }
    int plays(const std::string& object) {
        int n = 0;
        for (const auto& e : gw.eventsOf("sound"))
            if (e["object"] == object && e["action"] == "play") ++n;
        return n;
    }
    int taps() { return static_cast<int>(gw.eventsOf("tap").size()); }
};

TEST_F(ToppingScene, ShowsTheChosenGlassFilledWithTheChosenFruitsJuice) {
    for (int g = 1; g <= 4; ++g) {
        for (const char* fruit : kFruits) {
            SCOPED_TRACE(std::string("glass") + std::to_string(g) + " " + fruit);
            GameWorld world{bareMenu()};
            world.state().selecteditem = fruit;
            world.state().glass = "glass" + std::to_string(g);
            world.load("Topping");
            world.frames(1);
            EXPECT_EQ(world.state().level.get(), std::optional<std::string>("topping"));
            for (int other = 1; other <= 4; ++other)
                EXPECT_EQ(world.active("glass" + std::to_string(other) + "back"), other == g);
            // Always "glass1" + the fruit, whichever glass holds it.
            engine::GameObject& juice = world.find(std::string("glass1") + fruit);
            EXPECT_EQ(juice.parent()->name(), "glass" + std::to_string(g) + "back");
            EXPECT_TRUE(imageOf(juice).enabled());
            for (const char* otherFruit : kFruits) {
                if (std::string(otherFruit) == fruit) continue;
                EXPECT_FALSE(imageOf(world.find(std::string("glass1") + otherFruit)).enabled());
            }
        }
    }
}

TEST_F(ToppingScene, UnknownGlassShowsNothingAndUnknownFruitLeavesTheGlassEmpty) {
    {
        start("mango", "");
        for (const char* g : {"glass1back", "glass2back", "glass3back", "glass4back"})
            EXPECT_FALSE(gw.active(g));
        EXPECT_FALSE(gw.active("glass1mango"));
        gw.seconds(1.1);
        EXPECT_FLOAT_EQ(localX("ToppingPanel"), game::Topping::kPanelIn);  // the panel still comes
        EXPECT_TRUE(buttonOn("Biscuit"));
    }
    GameWorld other{bareMenu()};
    other.state().selecteditem = "kiwi";
    other.state().glass = "glass3";
    other.load("Topping");
    other.frames(1);
    EXPECT_TRUE(other.active("glass3back"));
    for (const char* fruit : kFruits)
        EXPECT_FALSE(imageOf(other.find(std::string("glass1") + fruit)).enabled());
}

TEST_F(ToppingScene, KindButtonsWaitForThePanelToArrive) {
    start("cherry", "glass1");
    EXPECT_FALSE(image("Select_topping").enabled());
    gw.seconds(0.5);
    gw.tap("Biscuit");  // still sliding in: the button is off
    EXPECT_EQ(taps(), 0);
    EXPECT_TRUE(gw.active("Select_topping"));
    gw.seconds(0.6);
    EXPECT_FLOAT_EQ(localX("ToppingPanel"), game::Topping::kPanelIn);
    EXPECT_TRUE(image("Select_topping").enabled());
    EXPECT_TRUE(buttonOn("Biscuit"));
    EXPECT_TRUE(buttonOn("Icecream"));
}

TEST_F(ToppingScene, EveryBiscuitAndCreamGoesOnTheGlassThenTheStrawsArrive) {
    for (const std::string kind : {"biscuit", "cream"}) {
        for (int n = 1; n <= 5; ++n) {
            const std::string topping = kind + std::to_string(n);
            SCOPED_TRACE(topping);
            GameWorld world{bareMenu()};
            world.state().selecteditem = "banana";
            world.state().glass = "glass4";
            world.load("Topping");
            world.frames(1);
            const bool biscuit = kind == "biscuit";
            const std::string grid = biscuit ? "BiscuitGrid" : "CreamGrid";
            const std::string other = biscuit ? "CreamGrid" : "BiscuitGrid";
            const std::string prefix = biscuit ? "Biscuit" : "Cream";
            world.seconds(1.1);
            world.tap(biscuit ? "Biscuit" : "Icecream");
            EXPECT_FALSE(world.active("Select_topping"));
            EXPECT_FALSE(buttonOf(*world.any("Biscuit")).enabled());
            EXPECT_FALSE(buttonOf(*world.any("Icecream")).enabled());
            world.seconds(1.1);
            // Kind panel gone off screen; the grid jumped into place and its buttons are on.
            EXPECT_FLOAT_EQ(world.any("ToppingPanel")->localPosition().x,
                            game::Topping::kKindPanelOut);
            EXPECT_FLOAT_EQ(world.any(grid)->localPosition().x, game::Topping::kPanelIn);
            EXPECT_FLOAT_EQ(world.any(other)->localPosition().x, game::Topping::kGridOut);
            EXPECT_TRUE(textOf(world.find("Select_" + std::string(biscuit ? "biscuit" : "cream")))
                            .enabled());
            for (int b = 1; b <= 5; ++b)
                EXPECT_TRUE(buttonOf(*world.any(prefix + std::to_string(b))).enabled());

            world.tap(prefix + std::to_string(n));
            EXPECT_EQ(world.state().toppingitem.get(), topping);
            for (const std::string k : {"biscuit", "cream"})
                for (int b = 1; b <= 5; ++b)
                    EXPECT_EQ(imageOf(world.find(k + std::to_string(b))).enabled(),
                              k + std::to_string(b) == topping);
            EXPECT_FALSE(world.active("Select_" + std::string(biscuit ? "biscuit" : "cream")));
            EXPECT_EQ(particlesOf(world.find("Glass")).timesPlayed(), 1u);
            for (int b = 1; b <= 5; ++b)
                EXPECT_FALSE(buttonOf(*world.any(prefix + std::to_string(b))).enabled());

            // The grid leaves in 1 s; only then does the straw panel set out, taking 1 s more.
            world.seconds(1.5);
            EXPECT_FLOAT_EQ(world.any(grid)->localPosition().x, game::Topping::kGridOut);
            EXPECT_FALSE(buttonOf(*world.any("Straw1")).enabled());
            EXPECT_FALSE(textOf(world.find("Select_straw")).enabled());
            world.seconds(0.6);
            EXPECT_FLOAT_EQ(world.any("StrawGrid")->localPosition().x, game::Topping::kPanelIn);
            EXPECT_TRUE(textOf(world.find("Select_straw")).enabled());
            for (int s = 1; s <= 5; ++s)
                EXPECT_TRUE(buttonOf(*world.any("Straw" + std::to_string(s))).enabled());
        }
    }
}

TEST_F(ToppingScene, TheStrawGoesInAndTheChosenGlassBecomesPressable) {
    for (int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        GameWorld world{bareMenu()};
        const std::string glass = "glass" + std::to_string(n % 4 + 1);
        world.state().selecteditem = "grapes";
        world.state().glass = glass;
        world.load("Topping");
        world.frames(1);
        world.seconds(1.1);
        world.tap("Icecream");
        world.seconds(1.1);
        world.tap("Cream1");
        world.seconds(2.1);
        EXPECT_FALSE(colliderOf(*world.any(glass + "back")).enabled());
        world.tap("Straw" + std::to_string(n));
        for (int s = 1; s <= 5; ++s) {
            EXPECT_EQ(imageOf(world.find("straw" + std::to_string(s))).enabled(), s == n);
            EXPECT_FALSE(buttonOf(*world.any("Straw" + std::to_string(s))).enabled());
        }
        EXPECT_FALSE(world.active("Select_straw"));
        EXPECT_TRUE(imageOf(world.find("GlassArrow")).enabled());
        EXPECT_TRUE(animationOf(world.find("GlassArrow")).enabled());
        EXPECT_TRUE(imageOf(world.find("Start_drink")).enabled());
        EXPECT_TRUE(colliderOf(world.find(glass + "back")).enabled());
        EXPECT_TRUE(world.find(glass + "back").get<game::HandleDrink>().enabled());
        EXPECT_EQ(particlesOf(world.find("Glass")).timesPlayed(), 2u);
        world.seconds(1.1);
        EXPECT_FLOAT_EQ(world.any("StrawGrid")->localPosition().x, game::Topping::kGridOut);
    }
}

// From a full glass: 101 sips bring the alpha to zero or just below (the 100th leaves a
// float remainder), and the 102nd frame of holding finishes the drink.
TEST_F(ToppingScene, HoldingTheGlassDrinksItIn102FramesThenTheReplayButtonSlidesUp) {
    engine::AudioSource& bg = music();
    readyToDrink("stawberry", "glass2");
    gw.press("glass2back");  // the press frame is the first sip
    gw.frames(99);
    engine::Image& juice = image("glass1stawberry");
    EXPECT_GT(juice.color.a, 0.0f);
    EXPECT_LT(juice.color.a, 0.001f);
    EXPECT_FLOAT_EQ(bg.volume, game::Topping::kMusicWhileDrinking);
    gw.frames(1);
    EXPECT_LE(juice.color.a, 0.0f);
    EXPECT_TRUE(juice.enabled());
    EXPECT_EQ(plays("loveSound"), 0);
    gw.frames(1);  // the 102nd frame
    EXPECT_FALSE(juice.enabled());
    EXPECT_FLOAT_EQ(juice.color.a, 1.0f);
    EXPECT_EQ(juice.color, (engine::Color{1, 1, 1, 1}));
    engine::Image& topping = image("cream3");
    EXPECT_TRUE(topping.enabled());
    EXPECT_LE(topping.color.a, 0.0f);
    EXPECT_GT(topping.color.a, -0.02f);
    EXPECT_TRUE(image("straw2").enabled());
    EXPECT_FLOAT_EQ(image("straw2").color.a, 1.0f);
    EXPECT_FLOAT_EQ(bg.volume, game::Topping::kMusicAfterDrink);
    std::vector<float> volumesTraced;
    for (const auto& e : gw.eventsOf("sound"))
        if (e["object"] == "bgsound" && e["action"] == "volume")
            volumesTraced.push_back(e["volume"]);
    // Each sip asks for the same volume again: only the two changes are told.
    EXPECT_EQ(volumesTraced, (std::vector<float>{game::Topping::kMusicWhileDrinking,
                                                 game::Topping::kMusicAfterDrink}));
    EXPECT_EQ(plays("loveSound"), 1);
    EXPECT_EQ(plays("Glass"), 2);  // the drinking sound, then once more with the sparkle
    EXPECT_EQ(particlesOf(gw.find("Glass")).timesPlayed(), 3u);
    EXPECT_FALSE(gw.active("Start_drink"));
    EXPECT_FALSE(gw.active("GlassArrow"));
    EXPECT_FALSE(colliderOf(gw.find("glass2back")).enabled());
    EXPECT_FALSE(gw.find("glass2back").get<game::HandleDrink>().enabled());

    // Still holding: no more sips, the juice stays off.
    gw.frames(20);
    EXPECT_FALSE(juice.enabled());
    EXPECT_EQ(plays("loveSound"), 1);
    gw.release();
    EXPECT_EQ(gw.state().Startdrink.get(), "no");

    // The button cannot be tapped while it slides.
    EXPECT_FALSE(buttonOn("Replay"));
    gw.tap("Replay");
    EXPECT_EQ(gw.world().sceneName(), "Topping");
    gw.seconds(1.0);
    EXPECT_FLOAT_EQ(gw.find("Replay").localPosition().y, game::Topping::kReplayUp);
    EXPECT_TRUE(buttonOn("Replay"));

    gw.state().stawberrycount = 3;
    gw.state().otheritemcount = 2;
    gw.tap("Replay");
    EXPECT_EQ(gw.world().sceneName(), "MainMenu");
    EXPECT_EQ(gw.state().stawberrycount.get(), 0);
    EXPECT_EQ(gw.state().otheritemcount.get(), 0);
    EXPECT_EQ(gw.state().selecteditem.get(), "stawberry");
    EXPECT_EQ(gw.state().glass.get(), "glass2");
    EXPECT_EQ(gw.state().toppingitem.get(), "cream3");
    EXPECT_EQ(gw.state().level.get(), std::optional<std::string>("topping"));
    EXPECT_FLOAT_EQ(bg.volume, game::Topping::kMusicAfterDrink);  // nothing resets it
}

TEST_F(ToppingScene, ReleasingStopsTheSipsAndPressingAgainResumes) {
    engine::AudioSource& bg = music();
    readyToDrink("mulberry", "glass3");
    engine::Image& juice = image("glass1mulberry");
    engine::Animator& arrowClip = animationOf(gw.find("GlassArrow"));

    gw.press("glass3back");
    EXPECT_FALSE(image("Start_drink").enabled());
    EXPECT_FALSE(image("GlassArrow").enabled());
    EXPECT_TRUE(soundOf(gw.find("Glass")).isPlaying());
    gw.frames(29);  // 30 sips
    const double clipBefore = arrowClip.clipTime();
    gw.release();
    EXPECT_NEAR(juice.color.a, 0.70f, 1e-4f);
    EXPECT_TRUE(image("Start_drink").enabled());
    EXPECT_TRUE(image("GlassArrow").enabled());
    EXPECT_FALSE(soundOf(gw.find("Glass")).isPlaying());

    gw.frames(60);  // nothing held: nothing drunk, the music stays low, the arrow keeps moving
    EXPECT_NEAR(juice.color.a, 0.70f, 1e-4f);
    EXPECT_FLOAT_EQ(bg.volume, game::Topping::kMusicWhileDrinking);
    EXPECT_NE(arrowClip.clipTime(), clipBefore);
    EXPECT_TRUE(arrowClip.enabled());

    gw.press("glass3back");
    gw.frames(40);  // 41 more sips
    EXPECT_NEAR(juice.color.a, 0.29f, 1e-4f);
    EXPECT_EQ(plays("Glass"), 2);
    gw.release();
    gw.press("glass3back");
    gw.frames(30);  // 71 + 31 = 102 sips in all: finished
    EXPECT_FALSE(juice.enabled());
    EXPECT_FLOAT_EQ(juice.color.a, 1.0f);
    EXPECT_FALSE(gw.active("Start_drink"));
    EXPECT_FLOAT_EQ(bg.volume, game::Topping::kMusicAfterDrink);
    gw.release();  // the prompt and arrow are gone: the release leaves them alone
    EXPECT_FALSE(gw.active("Start_drink"));
    EXPECT_FALSE(gw.active("GlassArrow"));
}

TEST_F(ToppingScene, WithoutARecognisedGlassNothingCanBeDrunkAndNoReplayComes) {
    start("mango", "glass7");
    chooseTopping("biscuit2");
    chooseStraw(4);
    EXPECT_TRUE(image("straw4").enabled());
    EXPECT_TRUE(image("GlassArrow").enabled());  // the straws still lock and point at the glass
    gw.pressAt({667 + 270, 375 - 55});           // where the glass would stand
    gw.frames(200);
    gw.release();
    EXPECT_EQ(gw.state().Startdrink.get(), "");
    gw.seconds(3);
    EXPECT_FALSE(buttonOn("Replay"));
    EXPECT_LT(gw.any("Replay")->localPosition().y, 0.0f);
}

// Buttons of other names bound to the choice operations: each stage still moves on.
TEST_F(ToppingScene, ChoicesFromButtonsOfOtherNamesOnlyMoveTheStagesOn) {
    start("cherry", "glass1");
    auto& topping = gw.find("Canvas").get<game::Topping>();
    engine::GameObject& stranger = gw.world().createObject("Stranger");
    gw.seconds(1.1);
    gw.world().runHandler("test", [&] { topping.SelectBiscuitCream(stranger); });
    EXPECT_FALSE(buttonOn("Biscuit"));
    EXPECT_FALSE(buttonOn("Icecream"));
    gw.seconds(1.5);
    EXPECT_FLOAT_EQ(localX("ToppingPanel"), game::Topping::kPanelIn);  // the panel stays
    EXPECT_FLOAT_EQ(localX("BiscuitGrid"), game::Topping::kGridOut);

    GameWorld world{bareMenu()};
    world.state().selecteditem = "cherry";
    world.state().glass = "glass1";
    world.load("Topping");
    world.frames(1);
    auto& t2 = world.find("Canvas").get<game::Topping>();
    engine::GameObject& other = world.world().createObject("Biscuit9");
    world.seconds(1.1);
    world.tap("Biscuit");
    world.seconds(1.1);
    world.world().runHandler("test", [&] { t2.SelectBiscuit(other); });
    EXPECT_EQ(world.state().toppingitem.get(), "");  // kept from before
    for (int b = 1; b <= 5; ++b) {
        EXPECT_FALSE(imageOf(world.find("biscuit" + std::to_string(b))).enabled());
        EXPECT_FALSE(buttonOf(*world.any("Biscuit" + std::to_string(b))).enabled());
    }
    EXPECT_EQ(particlesOf(world.find("Glass")).timesPlayed(), 1u);
    world.seconds(2.1);
    EXPECT_TRUE(buttonOf(*world.any("Straw1")).enabled());  // the straws still arrive

    world.world().runHandler("test", [&] { t2.SelectStraw(other); });
    for (int s = 1; s <= 5; ++s)
        EXPECT_FALSE(imageOf(world.find("straw" + std::to_string(s))).enabled());
    EXPECT_FALSE(buttonOf(*world.any("Straw3")).enabled());
    EXPECT_TRUE(colliderOf(world.find("glass1back")).enabled());

    // No topping names an object: each sip fades the juice and stops at the topping, and
    // the drink still finishes.
    world.press("glass1back");
    world.frames(101);
    EXPECT_FALSE(imageOf(world.find("glass1cherry")).enabled());
    EXPECT_FALSE(world.active("GlassArrow"));
    world.release();
    world.seconds(1.1);
    EXPECT_TRUE(buttonOf(*world.any("Replay")).enabled());
}

TEST_F(ToppingScene, APressOutsideTheToppingLevelOnlyHidesThePromptAndRecordsIt) {
    readyToDrink("banana", "glass1");
    gw.state().level = "juicemaking";
    const int glassPlays = plays("Glass");
    gw.press("glass1back");
    EXPECT_EQ(gw.state().Startdrink.get(), "yes");
    EXPECT_FALSE(image("Start_drink").enabled());
    EXPECT_TRUE(image("GlassArrow").enabled());
    EXPECT_EQ(plays("Glass"), glassPlays);
    gw.frames(9);
    EXPECT_NEAR(image("glass1banana").color.a, 0.9f, 1e-4f);  // the record drives the sips
    gw.release();
    EXPECT_EQ(gw.state().Startdrink.get(), "no");
    EXPECT_FALSE(image("Start_drink").enabled());
}

TEST_F(ToppingScene, TheToppingChoiceOfTheLastRoundStaysUntilANewOneIsMade) {
    gw.state().toppingitem = "biscuit4";
    start("mango", "glass2");
    gw.seconds(2);
    EXPECT_EQ(gw.state().toppingitem.get(), "biscuit4");
    EXPECT_FALSE(image("biscuit4").enabled());
    chooseTopping("cream5");
    EXPECT_EQ(gw.state().toppingitem.get(), "cream5");
}

}  // namespace

namespace {

// Taps as a child makes them: down, a frame, up, and a short pause.
void tapGlass(GameWorld& gw, const std::string& glass, int pauseFrames) {
    gw.press(glass);
    gw.release();
    gw.frames(pauseFrames);
}

}  // namespace

// Where taps drink (the grown-ups' setting, and always in switch play), each tap leaves a few
// sips to come, the sound and the hidden prompt last as long as they do, and tapping again and
// again empties the glass; without the setting a tap is only the sips of its own frames.
TEST_F(ToppingScene, WithTapDrinkingEachTapDrinksAFewSipsAndTappingFinishesTheGlass) {
    gw.store().set(game::kTapDrinkKey, 1);
    readyToDrink("cherry", "glass4");
    engine::Image& juice = image("glass1cherry");

    gw.press("glass4back");
    gw.release();  // held for one frame: one sip, and the release leaves kSipsPerTap more
    EXPECT_TRUE(soundOf(gw.find("Glass")).isPlaying());
    EXPECT_FALSE(image("Start_drink").enabled());
    gw.frames(game::HandleDrink::kSipsPerTap + 10);
    EXPECT_NEAR(juice.color.a, 1.0f - 0.01f * (1 + game::HandleDrink::kSipsPerTap), 1e-4f);
    // The sips are over: the glass waits as after a release.
    EXPECT_FALSE(soundOf(gw.find("Glass")).isPlaying());
    EXPECT_TRUE(image("Start_drink").enabled());
    EXPECT_TRUE(image("GlassArrow").enabled());

    // Quick taps never leave more than two taps' worth ahead.
    for (int i = 0; i < 5; ++i) tapGlass(gw, "glass4back", 0);
    const float before = juice.color.a;
    gw.frames(3 * game::HandleDrink::kSipsPerTap);
    EXPECT_NEAR(before - juice.color.a, 0.01f * 2 * game::HandleDrink::kSipsPerTap, 0.011f);

    int more = 0;
    while (gw.active("GlassArrow") && more < 40) {
        tapGlass(gw, "glass4back", 4);
        ++more;
    }
    EXPECT_FALSE(gw.active("GlassArrow")) << "not finished after " << more << " more taps";
    EXPECT_FALSE(juice.enabled());
    // The finish restarts the glass's sound with its sparkle; no sip left over stops it.
    EXPECT_TRUE(soundOf(gw.find("Glass")).isPlaying());
    gw.seconds(1.1);
    EXPECT_TRUE(buttonOn("Replay"));
}

TEST_F(ToppingScene, WithoutTapDrinkingATapDrinksOnlyWhileItIsDown) {
    readyToDrink("cherry", "glass4");
    engine::Image& juice = image("glass1cherry");
    tapGlass(gw, "glass4back", 30);
    EXPECT_NEAR(juice.color.a, 0.99f, 1e-4f);
    EXPECT_TRUE(image("Start_drink").enabled());
}
