// Everything that goes into the jug: the cap off, the fruit pieces, sugar, ice and milk, and
// the cap back on; with the hints that lead the child from one to the next.
#include <gtest/gtest.h>

#include "game/clips/handle_animation.h"
#include "game/drop/handle_collision.h"
#include "game/input/drag.h"
#include "platform/audio/audio_source.h"
#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {
namespace {

// The cap is pressed and released without being moved, so no drop happens. This separates what the
// press does (target collider on, target at half alpha, both hints off) from what the release must
// undo.
TEST(JuiceCap, PressingTheCapShowsWhereItGoesAndReleasingItElsewhereTakesThatBack) {
    JuiceWorld w("stawberry");
    w.chooseBlender(2);
    w.game.press("blander1cap");
    EXPECT_TRUE(w.colliderOn("blander1tempcap"));
    EXPECT_FLOAT_EQ(w.alpha("blander1tempcap"), 0.5f);
    EXPECT_FALSE(w.imageOn("blander1caparrow"));
    EXPECT_FALSE(w.textOn("RemoveJugcap"));
    w.game.release();
    EXPECT_FALSE(w.colliderOn("blander1tempcap"));
    EXPECT_FLOAT_EQ(w.alpha("blander1tempcap"), 0);
    EXPECT_TRUE(w.imageOn("blander1caparrow"));
    EXPECT_TRUE(w.textOn("RemoveJugcap"));
    EXPECT_TRUE(w.colliderOn("blander1cap")) << "the cap can be tried again";
}

// Parameterised on the fixture's Fruit table. It holds no state, since each test builds its own
// JuiceWorld from the parameter.
class JugEachFruit : public ::testing::TestWithParam<Fruit> {};

// Checks the state left by the drop of the cap on blander1tempcap, before any fruit moves. The
// later stages rest on it: frontjug must have its collider on to be the drop target for the pieces
// and ingredients, and the first piece must be armed for putFruitIn to begin.
TEST_P(JugEachFruit, TheCapLaidDownArmsTheFirstPieceAndOpensTheJug) {
    const Fruit& f = GetParam();
    JuiceWorld w(f.id);
    w.chooseBlender(1);
    w.takeCapOff();

    EXPECT_FALSE(w.present("RemoveJugcap"));
    EXPECT_FALSE(w.imageOn("blander1cap"));
    EXPECT_FALSE(w.colliderOn("blander1cap"));
    EXPECT_FALSE(w.colliderOn("blander1tempcap"));
    EXPECT_EQ(w.any("blander1tempcap").tryGet<game::HandleCollision>(), nullptr)
        << "the laid-down cap is no drop target any more";
    // The cap's release came after the drop and found its collider off: the resting cap
    // stays in view and the jug-top arrow stays hidden.
    EXPECT_FLOAT_EQ(w.alpha("blander1tempcap"), 1);
    EXPECT_FALSE(w.imageOn("blander1caparrow"));
    EXPECT_TRUE(animationOf(w.any("blander1caparrow")).enabled());
    EXPECT_TRUE(w.imageOn("platearrow"));
    EXPECT_TRUE(w.imageOn("Enter_Fruit_into_jug"));
    EXPECT_TRUE(w.colliderOn("frontjug"));
    // Exactly one piece may be armed, the one at index 0 of the table. The order is the jug's and
    // not the number in the name: for the cherry platecherry7 must be on and platecherry1, at
    // index 3, still off. Mango and grapes have a single piece, so the loop runs once.
    for (std::size_t i = 0; i < f.pieces.size(); ++i)
        EXPECT_EQ(w.colliderOn(f.pieces[i]), i == 0) << f.pieces[i];
    EXPECT_EQ(w.count("particles", "object", "capsparkle"), 1);
    EXPECT_EQ(w.count("sound", "object", "blander1tempcap"), 1);
}

// Walks through the pieces in table order and checks each drop by itself. It drags without
// waiting, because the next piece must already be armed when the drag before it returns.
TEST_P(JugEachFruit, PiecesGoInOneByOneAndTheLastBringsTheItemPanel) {
    const Fruit& f = GetParam();
    JuiceWorld w(f.id);
    w.chooseBlender(3);
    w.takeCapOff();
    for (std::size_t i = 0; i < f.pieces.size(); ++i) {
        SCOPED_TRACE(f.pieces[i]);
        for (std::size_t j = i + 1; j < f.pieces.size(); ++j)
            EXPECT_FALSE(w.colliderOn(f.pieces[j])) << "only one piece is armed at a time";
        // The trace keeps earlier events, so the count is read before each drop and must grow by
        // exactly one. The in-jug sounds need no such baseline, as each piece has its own object
        // name.
        const int sparkles = w.count("particles", "object", "jugsparkle");
        w.game.drag(f.pieces[i], "frontjug");
        EXPECT_FALSE(w.present(f.pieces[i]));
        EXPECT_TRUE(w.imageOn(f.inJug[i]));
        EXPECT_EQ(w.count("sound", "object", f.inJug[i]), 1);
        EXPECT_EQ(w.count("particles", "object", "jugsparkle"), sparkles + 1);
        // Only a piece with a successor brings the plate hints back. The jug-top arrow is not
        // checked after the last piece, because the banana leaves its picture on at that point.
        if (i + 1 < f.pieces.size()) {
            EXPECT_TRUE(w.colliderOn(f.pieces[i + 1]));
            EXPECT_TRUE(w.imageOn("platearrow"));
            EXPECT_TRUE(w.imageOn("Enter_Fruit_into_jug"));
            EXPECT_FALSE(w.imageOn("blander1caparrow"));
        }
    }
    EXPECT_FALSE(w.present("platearrow"));
    EXPECT_FALSE(w.present("Enter_Fruit_into_jug"));
    // The sugar must still be off right after the last drop and come on within 1.1 s of game time.
    // waitFor stops on the first frame where it is on, so the position below is that of the panel
    // at the moment the sugar is offered.
    EXPECT_FALSE(w.colliderOn("gridsugar"));
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridsugar"); }, 1.1));
    EXPECT_FLOAT_EQ(w.localX("ItemGrid"), -674);
    EXPECT_TRUE(w.imageOn("Enter_Sugar_into_jug"));
    EXPECT_TRUE(w.imageOn("ItemGridarrow"));
    EXPECT_FALSE(w.colliderOn("ice"));
    EXPECT_FALSE(w.colliderOn("gridmilk"));
}

// Two tests over six fruits make twelve cases. fruitName ends each case name with the fruit's id,
// for example banana.
INSTANTIATE_TEST_SUITE_P(JuiceJug, JugEachFruit, ::testing::ValuesIn(allFruits()), fruitName);

// No entry in the fruit table has this id, so putFruitIn would throw here. The test goes over the
// pieces of all the known fruits instead: the jug opens as usual, but none of them may be armed.
TEST(JuiceJug, WithNoPlateOnTheTableTheCapArmsNoPiece) {
    JuiceWorld w("kiwi");
    w.chooseBlender(1);
    w.takeCapOff();
    EXPECT_TRUE(w.colliderOn("frontjug"));
    for (const auto& f : allFruits())
        for (const auto& piece : f.pieces) EXPECT_FALSE(w.colliderOn(piece)) << piece;
}

// Holding a later piece shows the arrow at the jug top, except for the banana, whose arrow
// went fully transparent with its first piece.
TEST(JuiceJug, HoldingALaterPieceShowsTheJugTopArrowExceptForTheBanana) {
    // All three have three pieces, so each gives two later pieces to hold. Mango and grapes have
    // no later piece.
    for (const char* id : {"stawberry", "banana", "mulberry"}) {
        SCOPED_TRACE(id);
        const Fruit& f = fruit(id);
        JuiceWorld w(id);
        w.chooseBlender(1);
        w.takeCapOff();
        w.game.press(f.pieces[0]);
        EXPECT_TRUE(w.imageOn("blander1caparrow"));
        EXPECT_FLOAT_EQ(w.alpha("blander1caparrow"), 1) << "the first piece always shows it";
        EXPECT_FALSE(w.imageOn("platearrow"));
        EXPECT_FALSE(w.imageOn("Enter_Fruit_into_jug"));
        // Released in place, the piece is not dropped: it stays armed and the hints swap back,
        // which lets the drag below pick it up again.
        w.game.release();
        EXPECT_TRUE(w.imageOn("platearrow"));
        EXPECT_TRUE(w.imageOn("Enter_Fruit_into_jug"));
        EXPECT_FALSE(w.imageOn("blander1caparrow"));
        w.game.drag(f.pieces[0], "frontjug");
        for (std::size_t i = 1; i < f.pieces.size(); ++i) {
            w.game.press(f.pieces[i]);
            // Both conditions are needed. The banana's arrow can have its picture on while its
            // alpha is 0, so the picture alone would count as seen.
            const bool seen = w.imageOn("blander1caparrow") && w.alpha("blander1caparrow") > 0;
            EXPECT_EQ(seen, f.id != "banana") << f.pieces[i];
            w.game.release();
            w.game.drag(f.pieces[i], "frontjug");
        }
    }
}

TEST(JuiceJug, TheBananaArrowStaysTransparentUntilTheMilkIsIn) {
    JuiceWorld w("banana");
    w.chooseBlender(2);
    w.takeCapOff();
    for (const auto& piece : fruit("banana").pieces) w.game.drag(piece, "frontjug");
    // The last banana piece does not switch the arrow off again: it stays as its press left
    // it, on but transparent.
    EXPECT_TRUE(w.imageOn("blander1caparrow"));
    EXPECT_FLOAT_EQ(w.alpha("blander1caparrow"), 0);
    // This returns only once the cap is offered back, which comes after the milk has finished, so
    // the two checks below see the arrow after its alpha has been restored.
    w.addIngredients();
    EXPECT_FALSE(w.imageOn("blander1caparrow"));
    EXPECT_FLOAT_EQ(w.alpha("blander1caparrow"), 1);
}

// The three ingredients, each offered only when the one before is done.
class JuiceIngredients : public ::testing::Test {
  protected:
    // Plays up to the moment the sugar is offered, where every test of this fixture starts. Grapes
    // are the short way there, with one piece to drag. The last check is an EXPECT because
    // GoogleTest's ASSERT macros return from the function and cannot be used in a constructor.
    JuiceIngredients() : w("grapes") {
        w.chooseBlender(1);
        w.takeCapOff();
        w.putFruitIn("grapes");
        EXPECT_TRUE(w.waitFor([&] { return w.colliderOn("gridsugar"); }));
    }
    // GoogleTest builds a new fixture object for each test, so no test sees the jug as another one
    // left it.
    JuiceWorld w;
};

// Splits the sugar into two moments. At the drop the grid item gives way to the Sugar object and
// its clip; the sugar in the jug, the placeholder and the ice prompt must wait for the end of that
// clip.
TEST_F(JuiceIngredients, SugarPoursThenTheIceIsOffered) {
    w.game.drag("gridsugar", "frontjug");
    EXPECT_FALSE(w.any("gridsugar").activeSelf());
    EXPECT_TRUE(w.any("Sugar").activeSelf());
    EXPECT_FALSE(w.present("Enter_Sugar_into_jug"));
    EXPECT_EQ(w.count("sound", "object", "sugarcub1"), 1);
    EXPECT_EQ(w.count("sound", "object", "Sugar"), 1);
    EXPECT_FALSE(w.imageOn("ItemGridarrow")) << "the used-up sugar's release brings no hint";
    EXPECT_FALSE(w.colliderOn("ice"));
    EXPECT_FALSE(w.imageOn("jugsugar1"));

    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("ice"); }, 2));
    // The ice is armed while the clip's object may still exist, so one more frame passes before
    // checking that it has gone. game.any gives a pointer that is null for a missing object, which
    // this check needs.
    w.game.frames(1);
    EXPECT_EQ(w.game.any("Sugar"), nullptr) << "the clip's object went at its end";
    for (const char* name :
         {"jugsugar1", "jugsugar2", "tempgridsugar", "ItemGridarrow", "Enter_Ice_into_jug"})
        EXPECT_TRUE(w.imageOn(name)) << name;
    EXPECT_FALSE(w.colliderOn("gridmilk"));
}

TEST_F(JuiceIngredients, IceDropsAndOnlyTheEndOfItsClipOffersTheMilk) {
    w.game.drag("gridsugar", "frontjug");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("ice"); }));
    w.game.drag("ice", "frontjug");
    EXPECT_FALSE(w.any("ice").activeSelf());
    EXPECT_TRUE(w.any("Animice").activeSelf());
    EXPECT_EQ(w.count("sound", "object", "bowlice"), 1);
    EXPECT_EQ(w.count("sound", "object", "Animice"), 1);
    // Not at the drop: the milk prompt and the ice's placeholders wait for the clip.
    for (const char* name :
         {"Enter_milk_into_jug", "tempice", "tempbowlice", "tempbowl1", "jugice3"})
        EXPECT_FALSE(w.imageOn(name)) << name;
    EXPECT_FALSE(w.colliderOn("gridmilk"));

    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridmilk"); }, 2));
    for (const char* name : {"Enter_milk_into_jug", "tempice", "tempbowlice", "tempbowl1",
                             "jugice1", "jugice2", "jugice3", "ItemGridarrow"})
        EXPECT_TRUE(w.imageOn(name)) << name;
    w.game.frames(1);
    EXPECT_EQ(w.game.any("Animice"), nullptr) << "the clip's object went at its end";
}

// Follows the milk by game time from the contact event. Growth starts 0.5 s after the drop and
// tempgridmilk shows at 4.5 s, leaving 4 s for 20 steps, or 0.2 s a step on average. Each step
// adds 0.05 to the scale, and 20 times 0.05 is 1. The tolerance of 1.5 / 60 s is one and a half
// frames.
TEST_F(JuiceIngredients, TheMilkGrowsTwentyStepsAndTheCapIsOfferedFourAndAHalfSecondsAfterTheDrop) {
    w.game.drag("gridsugar", "frontjug");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("ice"); }));
    w.game.drag("ice", "frontjug");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridmilk"); }));
    w.game.drag("gridmilk", "frontjug");
    const double drop = w.firstTime("contact", "item", "gridmilk");
    // firstTime gives -1 when no such event exists; stopping here keeps the time differences below
    // from being measured against that.
    ASSERT_GT(drop, 0);
    EXPECT_FALSE(w.present("ItemGridarrow"));
    EXPECT_FALSE(w.present("Enter_milk_into_jug"));
    EXPECT_TRUE(w.any("milk").activeSelf());
    EXPECT_EQ(w.count("particles", "object", "milkParticle"), 1);
    EXPECT_EQ(w.count("sound", "object", "milksound"), 1);

    engine::GameObject& level = w.any("jugmilk");
    int steps = 0;
    engine::Vec3 last = level.localScale();
    double firstStep = -1;
    // The condition doubles as a sampler: waitFor calls it once per frame, and it records every
    // change of the level before reporting whether the milk is done. Two steps within one frame
    // would show as a single change of 0.1 and fail the 0.05 check.
    ASSERT_TRUE(w.waitFor(
        [&] {
            const engine::Vec3 s = level.localScale();
            if (s.y != last.y) {
                ++steps;
                if (firstStep < 0) firstStep = w.now();
                EXPECT_NEAR(s.y - last.y, 0.05f, 1e-5f);
                EXPECT_FLOAT_EQ(s.x, s.y);
                EXPECT_FLOAT_EQ(s.z, 1);
                last = s;
            }
            return w.imageOn("tempgridmilk");
        },
        6));
    EXPECT_EQ(steps, 20);
    EXPECT_GE(last.y, 1.0f);
    EXPECT_NEAR(firstStep - drop, 0.5, 1.5 / 60);
    EXPECT_NEAR(w.now() - drop, 4.5, 1.5 / 60);

    // The cap is offered back at once, while the item panel is only starting to leave.
    EXPECT_FALSE(w.any("milk").activeSelf());
    // The panel rests at -674 and ends at -1118, so a value above -700 shows that it has hardly
    // moved when the cap is offered.
    EXPECT_GT(w.localX("ItemGrid"), -700);
    EXPECT_TRUE(w.imageOn("blander1tempcaparrow"));
    EXPECT_FLOAT_EQ(w.alpha("blander1tempcaparrow"), 1);
    EXPECT_TRUE(animationOf(w.any("blander1tempcaparrow")).enabled());
    EXPECT_TRUE(w.imageOn("blander2cap"));
    EXPECT_FLOAT_EQ(w.alpha("blander2cap"), 0) << "the cap on the jug is still invisible";
    EXPECT_TRUE(w.colliderOn("blander1tempcap"));
    EXPECT_NE(w.any("blander1tempcap").tryGet<game::Drag>(), nullptr);
    EXPECT_FALSE(w.imageOn("blander1caparrow"));
    EXPECT_FLOAT_EQ(w.alpha("blander1caparrow"), 1);
    w.game.seconds(1.1);
    EXPECT_FLOAT_EQ(w.localX("ItemGrid"), -1118);
    EXPECT_EQ(steps, 20) << "no growth step after the milk is in";
}

// With the scale set to 1 before the drop there is nothing left to grow, so only the first 0.5 s
// passes before tempgridmilk shows, not 4.5 s. The 1 s limit on the wait would fail if the growth
// ran.
TEST_F(JuiceIngredients, AMilkLevelThatIsAlreadyFullSkipsTheGrowth) {
    w.game.drag("gridsugar", "frontjug");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("ice"); }));
    w.game.drag("ice", "frontjug");
    ASSERT_TRUE(w.waitFor([&] { return w.colliderOn("gridmilk"); }));
    w.any("jugmilk").setLocalScale({1, 1, 1});
    w.game.drag("gridmilk", "frontjug");
    const double drop = w.firstTime("contact", "item", "gridmilk");
    ASSERT_TRUE(w.waitFor([&] { return w.imageOn("tempgridmilk"); }, 1));
    EXPECT_NEAR(w.now() - drop, 0.5, 1.5 / 60);
    EXPECT_FLOAT_EQ(w.any("jugmilk").localScale().y, 1);
}

TEST_F(JuiceIngredients, ReleasingAnItemRestoresItsHintsOnlyWhileItsPictureIsOn) {
    w.game.press("gridsugar");
    EXPECT_FALSE(w.imageOn("Enter_Sugar_into_jug"));
    EXPECT_FALSE(w.imageOn("ItemGridarrow"));
    w.game.release();
    EXPECT_TRUE(w.imageOn("Enter_Sugar_into_jug"));
    EXPECT_TRUE(w.imageOn("ItemGridarrow"));

    // The second press hides the hints again, and the picture goes off while the item is held. The
    // release then has to leave both hints off, where the first release brought them back.
    w.game.press("gridsugar");
    imageOf(w.any("gridsugar")).setEnabled(false);
    w.game.release();
    EXPECT_FALSE(w.imageOn("Enter_Sugar_into_jug"));
    EXPECT_FALSE(w.imageOn("ItemGridarrow"));
}

// Calls the clip's end by hand to reach its two guards. The shared pointer keeps the component
// alive after its object has gone, so it can be called a second time.
TEST_F(JuiceIngredients, TheSugarClipsEndNeedsTheSugarAndTheBlenderStand) {
    w.game.drag("gridsugar", "frontjug");
    auto clipEnd = std::static_pointer_cast<game::HandleAnimation>(
        w.any("Sugar").get<game::HandleAnimation>().shared_from_this());
    // Without the stand the sugar goes but the ice is never offered.
    w.any("Blendermachine1").setActive(false);
    EXPECT_TRUE(clipEnd->call("CompleteSugar"));
    // The stand is back before the second call, so the missing sugar is the only reason left for
    // that call to do nothing. The call still returns true, so its result does not tell whether
    // anything was done.
    w.any("Blendermachine1").setActive(true);
    w.game.frames(1);
    EXPECT_EQ(w.game.any("Sugar"), nullptr);
    EXPECT_FALSE(w.imageOn("jugsugar1"));
    EXPECT_FALSE(w.colliderOn("ice"));
    // Once the sugar has gone, the clip's end does nothing at all.
    EXPECT_TRUE(clipEnd->call("CompleteSugar"));
    EXPECT_FALSE(w.imageOn("jugsugar1"));
    EXPECT_FALSE(w.imageOn("tempgridsugar"));
    w.game.seconds(2);
    EXPECT_FALSE(w.colliderOn("ice")) << "the clip that would have offered it is gone";
}

TEST(JuiceCapBack, PuttingTheCapBackMakesTheSwitchTappable) {
    JuiceWorld w("cherry");
    w.chooseBlender(3);
    w.takeCapOff();
    w.putFruitIn("cherry");
    w.addIngredients();
    EXPECT_FALSE(w.buttonOn("Offbtn"));

    w.game.press("blander1tempcap");
    EXPECT_FLOAT_EQ(w.alpha("blander2cap"), 0.5f) << "a ghost shows where the cap goes";
    EXPECT_FALSE(w.imageOn("blander1tempcaparrow"));
    w.game.release();
    EXPECT_FLOAT_EQ(w.alpha("blander2cap"), 0);
    EXPECT_TRUE(w.imageOn("blander1tempcaparrow"));

    // The fruit pieces have already set off jugsparkle once each, six times for the cherry, so
    // only the difference counts.
    const int sparkles = w.count("particles", "object", "jugsparkle");
    w.putCapBack();
    EXPECT_FALSE(w.present("blander1tempcap"));
    EXPECT_FALSE(w.present("blander1cap"));
    EXPECT_FLOAT_EQ(w.alpha("blander2cap"), 1);
    // With the cap on, the jug stops being a drop target, and the switch becomes the next thing to
    // use: blend() requires Offbtn to be on before it taps.
    EXPECT_FALSE(w.colliderOn("frontjug"));
    EXPECT_TRUE(w.imageOn("Offbtnarrow"));
    EXPECT_TRUE(animationOf(w.any("Offbtnarrow")).enabled());
    EXPECT_TRUE(w.buttonOn("Offbtn"));
    EXPECT_TRUE(w.textOn("Blender_On"));
    EXPECT_EQ(w.count("particles", "object", "jugsparkle"), sparkles + 1);
    EXPECT_EQ(w.count("sound", "object", "blander2cap"), 1);
}

}  // namespace
}  // namespace juice_test
