// The cutting scene's edge cases, each through the real scene: what a press and a release do
// on their own, the cuts that differ from the rest, and drops with parts of the scene gone.
#include "game/clips/handle_animation.h"
#include "game/input/drag.h"
#include "platform/audio/audio_source.h"
#include "tests/unit/cutting/cutting_fixture.h"

namespace cutting_test {

// The bowl's whole drag with no landing: press, two moves, release. What the press takes away
// comes back unevenly. The arrow regains both its picture and its animation, while pickfruit is
// removed for good.
TEST(CuttingDrag, PressingTheBowlTakesTheHintsAwayAndLettingGoAnywhereBringsItAndTheArrowBack) {
    CuttingWorld s("stawberry");
    // Taken before the press because the drag moves the bowl. This is the place the release must
    // restore, compared in x and y.
    const engine::Vec3 home = s.any("bowlstawberry").localPosition();
    s.game.press("bowlstawberry");
    s.game.moveToPoint({900, 300});
    s.game.moveToPoint({1200, 700});
    EXPECT_FALSE(s.present("pickfruit")) << "the first press removes the instruction";
    EXPECT_FALSE(s.imageOn("bowlarrow"));
    EXPECT_FALSE(s.animationOn("bowlarrow"));
    s.game.release();
    const engine::Vec3 back = s.any("bowlstawberry").localPosition();
    EXPECT_FLOAT_EQ(back.x, home.x);
    EXPECT_FLOAT_EQ(back.y, home.y);
    EXPECT_TRUE(s.imageOn("bowlarrow"));
    EXPECT_TRUE(s.animationOn("bowlarrow"));
    EXPECT_FALSE(s.present("pickfruit")) << "it does not come back";
    EXPECT_FALSE(s.present("plate")) << "nothing was dropped";
}

TEST(CuttingDrag, TheBowlStillBringsTheKnifeWhenTheArrowIsAlreadyGone) {
    CuttingWorld s("cherry");
    // The arrow is removed before the bowl is touched, and one frame runs so the drag starts in a
    // scene already without it. The press and the drop both normally deal with the arrow, and both
    // must cope with its absence.
    s.game.world().remove(s.any("bowlarrow"));
    s.game.frames(1);
    s.bowlToBoardAndWaitForKnife(fruitNamed("cherry"));
    EXPECT_TRUE(s.colliderOn("Cherry7"));
    EXPECT_TRUE(s.game.eventsOf("handler_ended").empty());
}

// Both fruits go through the same steps up to the second cut, and the last expectation turns on
// the fruit: true for the strawberry, false for the cherry.
TEST(CuttingDrag, PressingTheKnifeHidesTheCutInstructionWhichOnlyTheStrawberryBringsBack) {
    for (const char* id : {"stawberry", "cherry"}) {
        SCOPED_TRACE(id);
        const Fruit& f = fruitNamed(id);
        CuttingWorld s(id);
        s.bowlToBoardAndWaitForKnife(f);
        EXPECT_TRUE(s.imageOn("pick_knife_cut_fruit"));
        s.game.press("knife");
        EXPECT_FALSE(s.imageOn("pick_knife_cut_fruit"));
        s.game.moveTo(f.cuts[0].piece);
        s.game.frames(1);
        s.game.release();
        // The wait ends when the second piece is armed, so the instruction is judged at the moment
        // the next cut opens and not while the first is still playing.
        ASSERT_TRUE(s.stepUntil([&] { return s.colliderOn(f.cuts[1].piece); }, 3));
        EXPECT_EQ(s.imageOn("pick_knife_cut_fruit"), f.id == "stawberry");
    }
}

// A press and a release with no move in between still arm and disarm the piece's slot.
TEST(CuttingDrag, HoldingAPieceArmsItsSlotAndOnlyStrawberryPiecesHideTheInstruction) {
    // Four fruits are taken as far as the waiting plate, then the first piece in plating order is
    // held and let go on the spot. The slot's collider follows the hold, and since nothing moved,
    // the piece stays on the board and the slot stays empty.
    for (const char* id : {"stawberry", "cherry", "banana", "mulberry"}) {
        SCOPED_TRACE(id);
        const Fruit& f = fruitNamed(id);
        CuttingWorld s(id);
        s.bowlToBoardAndWaitForKnife(f);
        s.cutAll(f);
        s.waitForPlate(f);
        const auto& [piece, slot] = f.plating.front();
        ASSERT_TRUE(s.textOn("Drop_plate"));
        s.game.press(piece);
        EXPECT_TRUE(s.colliderOn(slot));
        // False for the strawberry both here and after the release, true for the other three both
        // times: the press decides, and the release changes nothing.
        EXPECT_EQ(s.textOn("Drop_plate"), f.id != "stawberry");
        s.game.release();
        EXPECT_FALSE(s.colliderOn(slot));
        EXPECT_EQ(s.textOn("Drop_plate"), f.id != "stawberry") << "the release leaves it";
        EXPECT_TRUE(s.present(piece));
        EXPECT_FALSE(s.imageOn(slot));
    }
}

// Follows the order of events in one cut: the picture ends, the outer piece falls with the middle
// one still armed, then the middle one is disarmed on landing. The hidden knife covers the gap
// between those last two steps.
TEST(CuttingKnife, TheSecondStrawberryCutGoesThroughTheMiddleAndDropsTheOuterPiece) {
    const Fruit& f = fruitNamed("stawberry");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    s.knifeOnto("stawbery1");
    // Both conditions are needed, since the knife and the next piece's collider need not return in
    // the same frame. The third cherry cut shows the knife coming back first.
    ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn("stawbery2"); }, 3));
    s.knifeOnto("stawbery2");
    EXPECT_TRUE(s.animationOn("knifestawbery3"));
    ASSERT_TRUE(s.stepUntil([&] { return !s.present("knifestawbery3"); }, 2));
    EXPECT_TRUE(s.animationOn("stawbery3")) << "the outer piece falls";
    EXPECT_FALSE(s.any("stawbery2").tryGet<engine::Animator>()) << "the middle one has no clip";
    EXPECT_TRUE(s.colliderOn("stawbery2")) << "on until the outer piece has landed";
    EXPECT_TRUE(s.knifeHidden()) << "so the hidden knife cannot touch it";
    ASSERT_TRUE(s.stepUntil([&] { return !s.colliderOn("stawbery2"); }, 2));
    // Once it has landed, the outer piece has lost its clip and the component that handled the
    // clip's ending, so neither is left on it for the plate stage.
    EXPECT_EQ(s.any("stawbery3").tryGet<engine::Animator>(), nullptr);
    EXPECT_EQ(s.any("stawbery3").tryGet<game::HandleAnimation>(), nullptr);
}

// One cut drops two cherry halves; the first to land brings the knife back, but only the
// second arms the next piece, so a cut in between goes through nothing.
TEST(CuttingKnife, TheThirdCherryCutDropsTwoHalvesAndOnlyTheSecondArmsTheNextPiece) {
    const Fruit& f = fruitNamed("cherry");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    // These two cuts are just the way to the third one. Each waits for its own piece, because a
    // knife moved too early would cut nothing and leave the sequence behind.
    for (const char* piece : {"Cherry7", "Cherry6"}) {
        ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn(piece); }, 3));
        s.knifeOnto(piece);
    }
    ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn("Cherry5"); }, 3));
    s.knifeOnto("Cherry5");
    ASSERT_TRUE(s.stepUntil([&] { return !s.present("knifecherry2"); }, 2));
    EXPECT_TRUE(s.animationOn("Cherry5"));
    EXPECT_TRUE(s.animationOn("Cherry1"));
    EXPECT_FALSE(s.colliderOn("Cherry5"));
    EXPECT_FALSE(s.colliderOn("Cherry1"));
    // Stops at the first frame with the knife back, which is the landing of the first half.
    // Waiting any longer could let the second half land and arm Cherry2, and the check below would
    // miss the gap.
    ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady(); }, 2));
    EXPECT_FALSE(s.colliderOn("Cherry2")) << "the knife is back before the next piece is armed";
    // The early stroke costs nothing: no picture starts and the knife stays ready. The identical
    // stroke further down works once Cherry2 has its collider.
    s.knifeOnto("Cherry2");
    EXPECT_FALSE(s.imageOn("knifecherry1")) << "nothing to cut yet";
    EXPECT_TRUE(s.knifeReady());
    ASSERT_TRUE(s.stepUntil([&] { return s.colliderOn("Cherry2"); }, 2));
    s.knifeOnto("Cherry2");
    EXPECT_TRUE(s.imageOn("knifecherry1"));
}

TEST(CuttingKnife, TheFirstBananaCutSwapsTheBananaForThreePiecesAndHandsTheKnifeBackAtOnce) {
    const Fruit& f = fruitNamed("banana");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    EXPECT_TRUE(s.colliderOn("Banana4")) << "armed by the scene itself";
    s.knifeOnto("Banana4");
    ASSERT_TRUE(s.knifeHidden());
    // Waits on the knife alone and not on the pieces, so the checks below look at the very frame
    // in which it returns.
    ASSERT_TRUE(s.stepUntil([&] { return !s.knifeHidden(); }, 3));
    // By the frame the knife comes back, the whole banana is gone and its pieces lie there.
    EXPECT_TRUE(s.knifeReady());
    EXPECT_TRUE(s.gone("Banana4"));
    EXPECT_TRUE(s.gone("knifebanana4"));
    for (const char* piece : {"Banana1", "Banana2", "Banana3"}) EXPECT_TRUE(s.imageOn(piece));
    for (const char* piece : {"Banana1", "Banana3"})
        EXPECT_FALSE(s.animationOn(piece)) << piece << ": nothing falls at this cut";
    // The pieces are cut in turn. Banana1 is armed as the next cut, and Banana2 must wait until
    // that one is done.
    EXPECT_TRUE(s.colliderOn("Banana1"));
    EXPECT_FALSE(s.colliderOn("Banana2"));
}

// The mango changes twice within a single cut: kmango1 and kmango11 give way to kmango6 and
// kmango7, and later kmango6 gives way to kmango8.
TEST(CuttingKnife, TheMangoOpensHalfwayThroughItsCutAndIsReadyForThePlateAtTheEnd) {
    const Fruit& f = fruitNamed("mango");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    EXPECT_TRUE(s.imageOn("kmango11"));
    s.knifeOnto("kmango1");
    // The first wait has to stop at this middle picture. By the end of the cut kmango6 is gone, so
    // a wait for the end would never see it.
    ASSERT_TRUE(s.stepUntil([&] { return s.imageOn("kmango6"); }, 2));
    EXPECT_TRUE(s.imageOn("kmango7"));
    EXPECT_TRUE(s.gone("kmango1"));
    EXPECT_TRUE(s.gone("kmango11"));
    EXPECT_FALSE(s.imageOn("kmango8"));
    EXPECT_TRUE(s.animationOn("knifemango")) << "the cut goes on";
    ASSERT_TRUE(s.stepUntil([&] { return s.imageOn("kmango8"); }, 3));
    EXPECT_TRUE(s.gone("kmango6"));
    // The cut picture goes in two steps: its Image is taken off while the object is still there to
    // be looked up, and the object itself is no longer present once the plate has come.
    EXPECT_EQ(s.any("knifemango").tryGet<engine::Image>(), nullptr);
    s.waitForPlate(f);
    EXPECT_FALSE(s.present("knifemango"));
}

// Without its last piece the banana hands the knife back and goes no further.
TEST(CuttingKnife, TheLastBananaEndingWithoutItsPieceKeepsTheKnifeAndThePlateNeverComes) {
    const Fruit& f = fruitNamed("banana");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    // The first two cuts are made with the pointer. The ending of the third is called by hand
    // below, so that Banana3 can be removed beforehand.
    for (const char* piece : {"Banana4", "Banana1"}) {
        ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn(piece); }, 3));
        s.knifeOnto(piece);
    }
    ASSERT_TRUE(s.stepUntil([&] { return s.knifeReady() && s.colliderOn("Banana2"); }, 3));
    // Puts the knife in the state of a cut under way, with its picture off, so that finding it
    // ready afterwards shows that the ending brought it back.
    imageOf(s.any("knife")).setEnabled(false);
    s.game.world().remove(s.any("Banana3"));
    s.game.frames(1);
    // The ending is called by name on Banana1, which carries the handler although the cut belongs
    // to Banana2. The assertion stops the test if the call is not taken, as the checks below would
    // then prove nothing.
    ASSERT_TRUE(s.any("Banana1").get<game::HandleAnimation>().call("CompleteBanana2"));
    EXPECT_TRUE(s.knifeReady());
    const float restX = s.any("knife").localPosition().x;
    // Time enough for the knife to slide off and the plate to come, had either begun. The plate
    // rests at x = -6.2 when it has arrived, so a value below -8.9 means it is still waiting off
    // to the left.
    s.game.seconds(3);
    EXPECT_TRUE(s.present("knife"));
    EXPECT_FLOAT_EQ(s.any("knife").localPosition().x, restX);
    EXPECT_LT(s.any("plate").position().x, -8.9f);
    EXPECT_FALSE(s.textOn("Drop_plate"));
}

TEST(CuttingPlate, APieceWhoseNextPieceIsGoneStillLandsAndShowsTheInstructionAgain) {
    const Fruit& f = fruitNamed("stawberry");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    s.cutAll(f);
    s.waitForPlate(f);
    // Removed after the cuts and before the first drop, so the drop of stawbery1 looks for a next
    // piece that no longer exists.
    s.game.world().remove(s.any("stawbery2"));
    s.game.frames(1);
    s.game.drag("stawbery1", "platestawberry1");
    EXPECT_TRUE(s.imageOn("platestawberry1"));
    EXPECT_FALSE(s.present("stawbery1"));
    // Pressing a strawberry piece hides this text and a plain release leaves it hidden, so it can
    // be on here just because the drop showed it again.
    EXPECT_TRUE(s.textOn("Drop_plate"));
    EXPECT_EQ(s.any("stawbery3").findComponent("Drag"), nullptr) << "nothing further is armed";
    EXPECT_TRUE(s.game.eventsOf("handler_ended").empty());
}

TEST(CuttingPlate, TheLastPieceBringsTheNextButtonWithOrWithoutTheInstruction) {
    // Grapes suit this test because one drag fills the plate, so the first drop is also the last.
    for (const bool instruction : {true, false}) {
        SCOPED_TRACE(instruction ? "with the instruction" : "without it");
        const Fruit& f = fruitNamed("grapes");
        CuttingWorld s(f.id);
        s.bowlToBoardAndWaitForKnife(f);
        s.cutAll(f);
        s.waitForPlate(f);
        if (!instruction) {
            s.game.world().remove(s.any("Drop_plate"));
            s.game.frames(1);
        }
        s.game.drag("Grape", "plategrapes");
        EXPECT_EQ(s.soundsPlayed("youdidit_sound"), 1);
        // The button slides in first. A tap after 0.5 seconds is still too early in the full play
        // test, and one after 1.1 seconds works.
        s.game.seconds(1.1);
        EXPECT_TRUE(buttonOf(s.any("next")).enabled());
    }
}

// A banana slot stays armed after its piece; a later piece touching it lands in its own slot.
TEST(CuttingPlate, ABananaPieceOverAnEarlierSlotLandsInItsOwn) {
    const Fruit& f = fruitNamed("banana");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    s.cutAll(f);
    s.waitForPlate(f);
    s.game.drag("Banana1", "platebanana1");
    EXPECT_TRUE(s.colliderOn("platebanana1"));
    // Banana2 is let go over the slot that Banana1 already fills. The piece decides where it
    // lands, so platebanana2 gets the picture and platebanana1 keeps its count of one sound.
    s.game.drag("Banana2", "platebanana1");
    EXPECT_FALSE(s.present("Banana2"));
    EXPECT_TRUE(s.imageOn("platebanana2"));
    EXPECT_EQ(s.soundsPlayed("platebanana1"), 1);
    EXPECT_NE(s.any("Banana3").findComponent("Drag"), nullptr);
}

TEST(CuttingPlate, TheCherryHalvesGoToThePlateInTheirOwnOrder) {
    const Fruit& f = fruitNamed("cherry");
    CuttingWorld s(f.id);
    s.bowlToBoardAndWaitForKnife(f);
    s.cutAll(f);
    s.waitForPlate(f);
    // Out of turn, a half cannot even be picked up.
    s.game.drag("Cherry6", "platecherry6");
    // Refused here because Cherry7 has not been placed yet. The same drag is repeated after
    // Cherry7 and then goes through, so the order is what matters and not the piece.
    EXPECT_TRUE(s.present("Cherry6"));
    EXPECT_FALSE(s.imageOn("platecherry6"));
    s.game.drag("Cherry7", "platecherry7");
    s.game.drag("Cherry6", "platecherry6");
    s.game.drag("Cherry5", "platecherry5");
    EXPECT_TRUE(s.imageOn("platecherry5"));
    EXPECT_NE(s.any("Cherry1").findComponent("Drag"), nullptr) << "after 5 comes 1";
    EXPECT_EQ(s.any("Cherry2").findComponent("Drag"), nullptr);
    // The halves that stay on the board never go anywhere.
    EXPECT_TRUE(s.present("Cherry4"));
    EXPECT_TRUE(s.present("Cherry8"));
}

}  // namespace cutting_test
