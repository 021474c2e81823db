// The blender runs: the motor replaces the music, three passes a second apart turn the jug's
// contents into juice, the juice shakes until the switch is turned off, and the glasses come.
#include <gtest/gtest.h>

#include "platform/scene/delayed_calls.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

// One row of the table: the fruit, the blender it goes into, and the scene names of what fades out
// (pieces) and what fades in (juice1 and juice2).
struct BlendCase {
    std::string fruit;
    int blender;
    std::vector<std::string> pieces;  // as the blending fades them
    std::string juice1, juice2;
};

// Gives names such as stawberry_blender1. GoogleTest accepts only letters, digits and underscores
// here, and each name must be unique within the suite.
std::string blendName(const ::testing::TestParamInfo<BlendCase>& info) {
    return info.param.fruit + "_blender" + std::to_string(info.param.blender);
}

class JuiceBlendingRun : public ::testing::TestWithParam<BlendCase> {
  protected:
    // Plays the scene up to the moment when only the switch is left to tap. The order is the
    // player's own: blender, cap off, fruit, ingredients, cap on. GoogleTest sets the parameter
    // before it constructs the fixture, so GetParam() already works here.
    JuiceBlendingRun() : w(GetParam().fruit) {
        w.chooseBlender(GetParam().blender);
        w.takeCapOff();
        w.putFruitIn(GetParam().fruit);
        w.addIngredients();
        w.putCapBack();
    }
    // Alphas of the pieces, the two juices and the ice and sugar, in one row.
    void expectAlphas(float pieces, float juice, float ice, const char* when) {
        // All the checks share the lines below, so the trace tells which pass a failure belongs
        // to.
        SCOPED_TRACE(when);
        for (const auto& p : GetParam().pieces) EXPECT_FLOAT_EQ(w.alpha(p), pieces) << p;
        EXPECT_FLOAT_EQ(w.alpha(GetParam().juice1), juice);
        EXPECT_FLOAT_EQ(w.alpha(GetParam().juice2), juice);
        // Sugar and ice share one expected alpha, because they fade together.
        for (const char* name : {"jugice1", "jugice2", "jugice3", "jugsugar1", "jugsugar2"})
            EXPECT_FLOAT_EQ(w.alpha(name), ice) << name;
    }
    JuiceWorld w;
};

TEST_P(JuiceBlendingRun, TakesThreePassesAndTheSwitchComesBackTwoSecondsAfterTheTap) {
    const BlendCase& c = GetParam();
    const std::string motor = "blander" + std::to_string(c.blender);
    w.game.tap("Offbtn");
    // The times below are measured from this logged tap, so the test stops here if it has no
    // usable time.
    const double tap = w.firstTime("tap", "object", "Offbtn");
    ASSERT_GT(tap, 0);
    EXPECT_FALSE(w.present("Blender_On"));
    EXPECT_FALSE(w.imageOn("Offbtn"));
    EXPECT_FALSE(w.buttonOn("Offbtn"));
    EXPECT_TRUE(w.imageOn("Onbtn"));
    EXPECT_FALSE(w.buttonOn("Onbtn")) << "the blender cannot be stopped early";
    EXPECT_FALSE(w.imageOn("Offbtnarrow"));
    EXPECT_EQ(w.sounds(motor, "play"), 1);
    for (int b = 1; b <= 3; ++b) {
        if (b != c.blender) {
            // Counts any sound entry of the other two motors, a stop as well as a play.
            EXPECT_EQ(w.count("sound", "object", "blander" + std::to_string(b)), 0);
        }
    }
    EXPECT_EQ(w.sounds("bgsound", "stop"), 1) << "the motor replaces the music";
    // Each pass moves the alphas by a half: pieces go 1, 0.5, 0 and juices 0, 0.5, 1. The first
    // pass comes with the tap itself, the next ones at 1 and 2 seconds.
    expectAlphas(0.5f, 0.5f, 0.5f, "first pass, at the tap");

    ASSERT_TRUE(w.waitFor([&] { return w.alpha("jugice3") <= 0; }, 1.1));
    // The tolerance is 0.025 s, one and a half frames at 60 frames a second, because a delayed
    // step can only be seen on a frame.
    EXPECT_NEAR(w.now() - tap, 1.0, 1.5 / 60);
    expectAlphas(0, 1, 0, "second pass");
    for (const auto& p : c.pieces) EXPECT_TRUE(w.present(p)) << "faded, not yet removed";

    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("Onbtn"); }, 1.1));
    EXPECT_NEAR(w.now() - tap, 2.0, 1.5 / 60);
    // The juice was already at 1 after the second pass, so the third must not add another half.
    EXPECT_FLOAT_EQ(w.alpha(c.juice2), 1) << "the third pass leaves the juice at 1";
    // The removal is checked one frame after the third pass, which gives the removed objects time
    // to leave the scene.
    w.game.frames(1);
    for (const auto& p : c.pieces) EXPECT_FALSE(w.present(p)) << p;
    for (const char* name : {"jugsugar1", "jugsugar2", "jugice", "jugice1"})
        EXPECT_FALSE(w.present(name)) << name;
    EXPECT_TRUE(w.textOn("Blender_OFF"));
    EXPECT_TRUE(w.imageOn("Offbtnarrow"));
    // The juice shakes: the two pictures take turns every half second.
    EXPECT_TRUE(w.imageOn(c.juice1));
    EXPECT_FALSE(w.imageOn(c.juice2));
    // The pictures swap at 0.5 s and swap back at 1.0 s, so a full shake takes one second.
    w.game.seconds(0.5);
    EXPECT_FALSE(w.imageOn(c.juice1));
    EXPECT_TRUE(w.imageOn(c.juice2));
    w.game.seconds(0.5);
    EXPECT_TRUE(w.imageOn(c.juice1));
    EXPECT_FALSE(w.imageOn(c.juice2));
}

TEST_P(JuiceBlendingRun, SwitchingOffBringsTheMusicBackAndTheGlassPanelIn) {
    const BlendCase& c = GetParam();
    const std::string motor = "blander" + std::to_string(c.blender);
    w.game.tap("Offbtn");
    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("Onbtn"); }));
    // A quarter of a second puts the tap midway between two half-second steps, so it is clear
    // which step is still to come.
    w.game.seconds(0.25);
    w.game.tap("Onbtn");
    EXPECT_FALSE(w.present("Blender_OFF"));
    EXPECT_FALSE(w.present("Offbtnarrow"));
    EXPECT_TRUE(w.imageOn("Offbtn"));
    EXPECT_FALSE(w.buttonOn("Offbtn")) << "the blender runs once";
    EXPECT_FALSE(w.imageOn("Onbtn"));
    EXPECT_FALSE(w.buttonOn("Onbtn"));
    EXPECT_EQ(w.sounds(motor, "stop"), 1);
    EXPECT_EQ(w.sounds("bgsound", "play"), 2) << "the music's start, then its return";

    // The step already due still switches the pictures once, then the shaking stops.
    const bool first = w.imageOn(c.juice1);
    w.game.seconds(0.5);
    const bool afterLastStep = w.imageOn(c.juice1);
    EXPECT_NE(first, afterLastStep);
    w.game.seconds(1.0);
    EXPECT_EQ(w.imageOn(c.juice1), afterLastStep);
    // The shaking must end with one of the two pictures showing, not both or neither.
    EXPECT_NE(w.imageOn(c.juice1), w.imageOn(c.juice2));

    // The panel slides in before its glasses can be pressed. It starts at x -1118 and has come to
    // rest at -674 by the time the first button is on.
    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("glass1"); }, 1.1));
    EXPECT_FLOAT_EQ(w.localX("Glassgrid"), -674);
    for (const char* g : {"glass2", "glass3", "glass4"}) EXPECT_TRUE(w.buttonOn(g));
    EXPECT_TRUE(w.imageOn("Select_glass"));
    EXPECT_TRUE(w.imageOn("glassgridarrow"));
    EXPECT_TRUE(animationOf(w.any("glassgridarrow")).enabled());
}

// Six fruits over three blenders, each blender used twice. Mango and grapes fade a single picture,
// while cherry fades six, numbered 1, 2, 3, 5, 6 and 7.
INSTANTIATE_TEST_SUITE_P(
    JuiceBlending, JuiceBlendingRun,
    ::testing::Values(BlendCase{"stawberry",
                                1,
                                {"jugstawberry1", "jugstawberry2", "jugstawberry3"},
                                "jugstawberryjuice1",
                                "jugstawberryjuice2"},
                      BlendCase{"cherry",
                                2,
                                {"jugcherry1", "jugcherry2", "jugcherry3", "jugcherry7",
                                 "jugcherry5", "jugcherry6"},
                                "jugcherryjuice1",
                                "jugcherryjuice2"},
                      BlendCase{"banana",
                                3,
                                {"jugbanana1", "jugbanana2", "jugbanana3"},
                                "jugbananajuice1",
                                "jugbananajuice2"},
                      BlendCase{"mango", 1, {"jugmango"}, "jugmangojuice1", "jugmangojuice2"},
                      BlendCase{"grapes", 2, {"juggrapes"}, "juggrapesjuice1", "juggrapesjuice2"},
                      BlendCase{"mulberry",
                                3,
                                {"jugmulberry1", "jugmulberry2", "jugmulberry3"},
                                "jugmulberryjuice1",
                                "jugmulberryjuice2"}),
    blendName);

// A fruit the scene does not know: the ice alone still ends the blending, and the shaking
// goes on without anything to shake.
TEST(JuiceBlendingOdd, WithAnUnknownFruitOnlyTheIceAndSugarFade) {
    JuiceWorld w("stawberry");
    w.chooseBlender(1);
    w.takeCapOff();
    w.putFruitIn("stawberry");
    w.addIngredients();
    w.putCapBack();
    // Changed only after the setup, which needs a real fruit to fill the jug. From here the code
    // builds its piece and juice names from a fruit that has no objects.
    w.game.state().selecteditem = std::string("kiwi");
    w.game.tap("Offbtn");
    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("Onbtn"); }, 2.1));
    // The strawberry pictures keep their starting alphas, 1 for a piece and 0 for a juice, since
    // no pass reaches them.
    EXPECT_FLOAT_EQ(w.alpha("jugstawberry1"), 1);
    EXPECT_FLOAT_EQ(w.alpha("jugstawberryjuice2"), 0);
    EXPECT_FALSE(w.present("jugice"));
    w.game.seconds(2);
    // Both juice pictures start enabled, and only the shaking would switch one off. Finding both
    // still on after two seconds shows that it never touched them.
    EXPECT_TRUE(w.imageOn("jugstawberryjuice1"));
    EXPECT_TRUE(w.imageOn("jugstawberryjuice2"));
    EXPECT_GT(w.world().delayedCalls().pending(), 0u) << "the shaking still re-arms";
}

}  // namespace
}  // namespace juice_test
