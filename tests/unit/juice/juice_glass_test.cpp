// The glass choice, opening the jug, the drop on the glass, the filling and the way on.
#include <gtest/gtest.h>

#include <fstream>

#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "platform/scene/delayed_calls.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

// Played up to the glass panel, for a fruit and a blender.
JuiceWorld& upToTheGlasses(JuiceWorld& w, const std::string& fruitId, int blender) {
    // The order is fixed: each step waits for what the step before it switches on. A failed ASSERT
    // inside a step returns from that step alone, so the later calls still run and may report
    // failures of their own. fruitId must be the fruit the world was built with, since putFruitIn
    // waits for that fruit's pieces to be armed.
    w.chooseBlender(blender);
    w.takeCapOff();
    w.putFruitIn(fruitId);
    w.addIngredients();
    w.putCapBack();
    w.blend();
    EXPECT_TRUE(w.waitFor([&] { return w.buttonOn("glass1"); }));
    return w;
}

class JuiceEachGlass : public ::testing::TestWithParam<int> {};

// Fruit and blender stay the same for all four runs, so the glass number is the one thing that
// varies.
TEST_P(JuiceEachGlass, ChoosingItStoresItShowsItAndOffersTheJugCap) {
    const int chosen = GetParam();
    const std::string name = "glass" + std::to_string(chosen);
    JuiceWorld w("mulberry");
    upToTheGlasses(w, "mulberry", 2);
    EXPECT_EQ(w.game.state().glass, "") << "nothing is stored before the choice";
    w.game.tap(name);

    EXPECT_EQ(w.game.state().glass, name);
    // One tap ends the choice for the whole row: the four buttons go off together, while just the
    // table glass with the chosen number comes on.
    for (int g = 1; g <= 4; ++g) {
        EXPECT_EQ(w.any("tableglass" + std::to_string(g)).activeSelf(), g == chosen);
        EXPECT_FALSE(w.buttonOn("glass" + std::to_string(g)));
    }
    EXPECT_EQ(w.sounds(name, "play"), 1);
    EXPECT_TRUE(w.buttonOn("blander2cap"));
    EXPECT_TRUE(w.imageOn("blander2caparrow"));
    EXPECT_TRUE(w.textOn("Open_jug_cap"));
    w.game.frames(1);
    EXPECT_FALSE(w.present("Select_glass"));
    EXPECT_FALSE(w.present("glassgridarrow"));
    // The panel outlives its hints because it has to slide away first, so its removal is checked
    // after 1.1 seconds. The lookup goes through the game world, which answers with a null pointer
    // for an object that is gone.
    w.game.seconds(1.1);
    EXPECT_EQ(w.game.any("Glassgrid"), nullptr) << "the panel went once it had left";
}

// The generator turns 1 into "Glass1" and so on, because a test name may hold only letters, digits
// and underscores and must be unique within the suite.
INSTANTIATE_TEST_SUITE_P(JuiceGlass, JuiceEachGlass, ::testing::Values(1, 2, 3, 4),
                         [](const auto& glass) { return "Glass" + std::to_string(glass.param); });

TEST(JuiceGlass, ATapFromAnyOtherButtonChoosesNoGlassButStillOffersTheCap) {
    JuiceWorld w("banana");
    upToTheGlasses(w, "banana", 1);
    // A value different from the empty start makes both mistakes visible: a handler that clears
    // the choice and one that overwrites it.
    w.game.state().glass = std::string("glass3");  // from an earlier play-through
    // As a tap on a button of another name would: through the engine, with a sound to play.
    w.controller().call("HandleGlassBtn", &w.any("sugarcub1"));
    EXPECT_EQ(w.game.state().glass, "glass3");
    // Here the glass buttons stay on, unlike after a real choice, yet the cap offer and the
    // panel's departure below happen just the same. Those steps therefore must not depend on a
    // glass having matched.
    for (int g = 1; g <= 4; ++g) {
        EXPECT_FALSE(w.any("tableglass" + std::to_string(g)).activeSelf());
        EXPECT_TRUE(w.buttonOn("glass" + std::to_string(g)));
    }
    EXPECT_TRUE(w.buttonOn("blander2cap"));
    EXPECT_TRUE(w.textOn("Open_jug_cap"));
    w.game.frames(1);
    EXPECT_FALSE(w.present("Select_glass"));
    EXPECT_FALSE(w.present("glassgridarrow"));
    w.game.seconds(1.1);
    EXPECT_EQ(w.game.any("Glassgrid"), nullptr) << "the panel goes with its buttons";
}

TEST(JuiceGlass, OpeningTheJugMakesItADraggableDropTargetOnce) {
    JuiceWorld w("grapes");
    upToTheGlasses(w, "grapes", 3);
    w.game.tap("glass4");
    w.openJug();
    EXPECT_FALSE(w.present("blander2cap"));
    EXPECT_FALSE(w.present("blander2caparrow"));
    EXPECT_FALSE(w.present("Open_jug_cap"));
    EXPECT_TRUE(w.imageOn("blander1juicecap"));
    engine::GameObject& jug = w.any("blander1jug");
    EXPECT_TRUE(colliderOf(jug).enabled());
    EXPECT_NE(jug.tryGet<game::Drag>(), nullptr);
    EXPECT_NE(jug.tryGet<game::HandleCollision>(), nullptr);
    EXPECT_TRUE(w.textOn("Fill_Glass_with_Shake"));

    // The handler is called directly because the cap that would receive a tap is gone by now.
    // Running it again must not equip the jug a second time.
    w.controller().HandleJugBtn();  // a second tap finds no cap
    int drags = 0;
    // The components are counted by type name, since tryGet tells only that there is a Drag and
    // would not reveal a second one.
    for (auto& c : jug.components()) drags += c->typeName() == "Drag" ? 1 : 0;
    EXPECT_EQ(drags, 1);

    // Pressed and let go without moving, the jug reaches no glass, so the hint that the press hid
    // has to return.
    w.game.press("blander1jug");
    EXPECT_FALSE(w.textOn("Fill_Glass_with_Shake"));
    w.game.release();
    EXPECT_TRUE(w.textOn("Fill_Glass_with_Shake"));
}

// The object names are written out instead of being built from the fruit, because they don't
// follow one pattern: the mulberry is "jugblander1mulbery" in the jug but "glass1mulberry" in the
// glass.
struct PourCase {
    std::string fruit;
    int blender, glass;
    std::string jugJuice, glassJuice, particles;
};

std::string pourName(const ::testing::TestParamInfo<PourCase>& info) {
    return info.param.fruit + "_blender" + std::to_string(info.param.blender) + "_glass" +
           std::to_string(info.param.glass);
}

class JuicePouring : public ::testing::TestWithParam<PourCase> {};

TEST_P(JuicePouring, TheGlassFillsInThirtyTwoStepsAndTheNextButtonFollows) {
    const PourCase& c = GetParam();
    JuiceWorld w(c.fruit);
    w.playToThePour(c.fruit, c.blender, c.glass);
    // The moment of the drop is taken from the trace, and the times below are measured from it.
    // firstTime gives -1 when there was no such contact, which the next check catches before the
    // number is used.
    const double pour = w.firstTime("contact", "target", "blander1jug");
    ASSERT_GT(pour, 0);
    EXPECT_FALSE(w.present("blander1jug"));
    EXPECT_FALSE(w.present("Fill_Glass_with_Shake"));
    for (const char* part : {"jugblander1", "jugblander1front", "jugblandercap"})
        EXPECT_TRUE(w.imageOn(part)) << part;
    engine::GameObject& jugJuice = w.any(c.jugJuice);
    EXPECT_TRUE(jugJuice.activeSelf());
    // The same juice name is expected for different blenders, as the two stawberry cases show, so
    // the name alone can't tell whose juice came on. The grandparent's name does.
    EXPECT_EQ(jugJuice.parent()->parent()->name(), "blander" + std::to_string(c.blender))
        << "the juice of the chosen blender's pouring jug";
    EXPECT_EQ(&jugJuice, w.controller().jugJuice(c.blender, c.fruit)->tryGet());
    EXPECT_EQ(w.count("particles", "object", c.particles), 1);
    // The line is expected for one pairing only. The stawberry case with blender 3 and the other
    // fruits with blender 2 show that neither half is enough alone.
    const bool logLine = w.game.log().contains("Blander--2...!!!");
    EXPECT_EQ(logLine, c.fruit == "stawberry" && c.blender == 2);

    engine::GameObject& glassJuice = w.any(c.glassJuice);
    EXPECT_EQ(glassJuice.parent()->name(), "tableglass" + std::to_string(c.glass));
    engine::Vec3 g = glassJuice.localScale(), j = jugJuice.localScale();
    const engine::Vec3 jugStart = j;
    int steps = 0;
    double firstStep = -1;
    ASSERT_TRUE(w.waitFor(
        [&] {
            // The condition runs once per frame and a step is recognised by a changed height, so
            // frames between steps count nothing.
            if (glassJuice.localScale().y != g.y) {
                const engine::Vec3 now = glassJuice.localScale();
                // The last change, which lands on exactly 1, is left out of the count and of the
                // size checks because it needn't be a full 0.03.
                if (now.y < 1) {
                    ++steps;
                    if (firstStep < 0) firstStep = w.now();
                    EXPECT_NEAR(now.x - g.x, 0.02f, 1e-5f);
                    EXPECT_NEAR(now.y - g.y, 0.03f, 1e-5f);
                    // The jug juice disappears along with its jug, so it is read through the
                    // reference only while it is still present. j keeps the last size seen for the
                    // check after the loop.
                    if (w.present(c.jugJuice)) {
                        const engine::Vec3 jn = jugJuice.localScale();
                        EXPECT_NEAR(j.x - jn.x, 0.02f, 1e-5f);
                        EXPECT_NEAR(j.y - jn.y, 0.03f, 1e-5f);
                        j = jn;
                    }
                }
                g = now;
            }
            return w.sounds("Glass", "play") > 0;
        },
        5));
    EXPECT_EQ(steps, 32);
    EXPECT_NEAR(firstStep - pour, 0.5, 1.5 / 60);
    // The first step comes at 0.5 s and the 32 steps lie 0.1 s apart, so the 32nd is at 0.5 + 31 x
    // 0.1 = 3.6 s and the one that completes the glass at 3.7 s. The tolerance of 1.5 / 60 is
    // 0.025 s.
    EXPECT_NEAR(w.now() - pour, 3.7, 1.5 / 60) << "the first step after the glass is full";
    EXPECT_EQ(glassJuice.localScale().x, 1.0f);
    EXPECT_EQ(glassJuice.localScale().y, 1.0f);
    EXPECT_EQ(glassJuice.localScale().z, 1.0f);
    // That is 0.96 in total. The tolerance is wider than for a single step because rounding errors
    // add up over 32 subtractions.
    EXPECT_NEAR(jugStart.y - j.y, 32 * 0.03f, 1e-3f) << "the jug juice shrank as many steps";
    w.game.frames(1);
    EXPECT_FALSE(w.present("jugblander1")) << "the pouring jug went with its juice";
    EXPECT_TRUE(w.imageOn("tempjug"));
    EXPECT_TRUE(w.imageOn("tempjugcap"));

    // The sparkle and the sound come once, though every later step finds the glass full and
    // sends the next button on its way to the same place again: it arrives in one second all
    // the same and stays there.
    const double full = w.now();
    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("next"); }, 1.2));
    EXPECT_NEAR(w.now() - full, 1.0, 2.5 / 60) << "the first slide has ended";
    EXPECT_FLOAT_EQ(w.any("next").localPosition().y, 121);
    // Four seconds are sampled in halves, long enough for repeated slides to show up as a button
    // that has left its place.
    for (int i = 0; i < 8; ++i) {
        w.game.seconds(0.5);
        EXPECT_FLOAT_EQ(w.any("next").localPosition().y, 121) << "at rest";
    }
    EXPECT_EQ(w.sounds("Glass", "play"), 1);
    EXPECT_EQ(w.count("particles", "object", "GlassSparkle"), 1);
    EXPECT_EQ(w.controller().countArrivalbtn, 1);
    EXPECT_EQ(glassJuice.localScale().y, 1.0f);

    w.game.tap("next");
    w.game.frames(1);
    EXPECT_EQ(w.world().sceneName(), "Topping");
    // Loading the next scene replaces the objects of this one, so finding the music object here,
    // marked as kept, shows that it was carried over.
    ASSERT_NE(w.game.any("bgsound"), nullptr);
    EXPECT_TRUE(w.game.any("bgsound")->kept());
}

// Each fruit appears at least once, and so do the three blenders and the four glasses, without
// running every combination.
INSTANTIATE_TEST_SUITE_P(
    JuiceGlass, JuicePouring,
    ::testing::Values(
        PourCase{"stawberry", 2, 1, "jugblander1stawberry", "glass1stawberry", "stawberryParticle"},
        PourCase{"stawberry", 3, 2, "jugblander1stawberry", "glass1stawberry", "stawberryParticle"},
        PourCase{"cherry", 1, 3, "jugblander1cherry", "glass1cherry", "cherryParticle"},
        PourCase{"banana", 2, 4, "jugblander1banana", "glass1banana", "bananaParticle"},
        PourCase{"mango", 3, 1, "jugblander1mango", "glass1mango", "mangoParticle"},
        PourCase{"grapes", 1, 2, "jugblander1grapes", "glass1grapes", "grapesParticle"},
        PourCase{"mulberry", 2, 3, "jugblander1mulbery", "glass1mulberry", "mulberryParticle"}),
    pourName);

// A small scene for the glass rule alone: a jug that can be dropped on a glass, with the
// pouring jug's pictures, and blenders that may or may not be shown.
class JuiceGlassRule : public ::testing::Test {
  protected:
    void start(const std::string& fruitId, bool blenderShown) {
        // The process id in the name keeps test processes that run side by side from overwriting
        // or deleting each other's scene.
        dir = std::filesystem::temp_directory_path() /
              ("jm-juice-glassrule-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "scenes");
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before the game world below reads it.
        std::ofstream(dir / "scenes" / "GlassRuleProbe.json")
            << R"({"scene": "GlassRuleProbe", "objects": [
          {"name": "Canvas", "scale": 0.013333333, "size": [1334, 750],
           "components": [{"type": "Juicemaking", "blander1": "b1", "blander2": "b2", "blander3": "b3",
                           "jugblander1cherry": "juice1", "jugblander2cherry": "juice2"}],
           "children": [
             {"name": "b1", "active": )" +
                   std::string(blenderShown ? "true" : "false") + R"(},
             {"name": "b2", "active": false}, {"name": "b3", "active": false},
             {"name": "juice1", "active": false}, {"name": "juice2", "active": false},
             {"name": "glass1cherry"},
             {"name": "jugblander1", "image": {"enabled": false}},
             {"name": "jugblander1front", "image": {"enabled": false}},
             {"name": "jugblandercap", "image": {"enabled": false}},
             {"name": "glass2back", "position": [300, 0], "collider": {}},
             {"name": "blander1jug", "position": [-300, 0], "collider": {},
              "components": [{"type": "Drag"}, {"type": "HandleCollision"}]}]}]})";
        game = std::make_unique<testing_support::GameWorld>(dir);
        game->state().level = std::optional<std::string>("juicemaking");
        game->state().selecteditem = fruitId;
        game->load("GlassRuleProbe");
        game->frames(1);
        game->drag("blander1jug", "glass2back");
    }
    // The game world goes first, so that nothing is using the directory when it is deleted. The
    // error_code form of remove_all reports a failure without throwing, which matters in a
    // destructor.
    ~JuiceGlassRule() override {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    // This counts whatever delayed call is waiting, not a filling step by name. It serves as a
    // sign of the filling only because the probe scene is so small.
    bool pending() { return game->world().delayedCalls().pending() > 0; }

    std::filesystem::path dir;
    std::unique_ptr<testing_support::GameWorld> game;
};

// All three blenders are inactive here, so no juice can be picked for the pouring jug. The jug's
// picture and the filling must not depend on that pick.
TEST_F(JuiceGlassRule, WithNoBlenderShownNoJugJuiceAppearsButTheFillingStarts) {
    start("cherry", false);
    EXPECT_EQ(game->world().tryFind("blander1jug"), nullptr);
    EXPECT_TRUE(imageOf(*game->any("jugblander1")).enabled());
    EXPECT_FALSE(game->any("juice1")->activeSelf());
    EXPECT_FALSE(game->any("juice2")->activeSelf());
    EXPECT_TRUE(pending()) << "Filling2 is on its way";
}

TEST_F(JuiceGlassRule, WithTheFirstBlenderShownItsJugJuiceAppears) {
    start("cherry", true);
    EXPECT_TRUE(game->any("juice1")->activeSelf());
    EXPECT_FALSE(game->any("juice2")->activeSelf());
    EXPECT_TRUE(pending());
}

// The blender is shown on purpose: with it in place, the unknown fruit is the one reason left for
// the missing juice and the missing filling step.
TEST_F(JuiceGlassRule, WithNoKnownFruitThePouringJugShowsButTheGlassIsNeverFilled) {
    start("kiwi", true);
    EXPECT_TRUE(imageOf(*game->any("jugblander1")).enabled());
    EXPECT_TRUE(imageOf(*game->any("jugblandercap")).enabled());
    EXPECT_FALSE(game->any("juice1")->activeSelf());
    EXPECT_FALSE(pending()) << "no filling step is scheduled";
}

}  // namespace
}  // namespace juice_test
