// The selection scene as a child plays it: pick a fruit, carry its pieces into the bowl, tap
// next. Every test drives the real scene file through the pointer.
#include "game/scenes/selection/selection_scene.h"

#include "platform/input/pointer_router.h"
#include "tests/unit/selection/selection_fixture.h"

namespace selection_test {

// Plays the selection scene mainly through presses, drags and releases, then reads the counters,
// component switches, alphas and logged events they leave behind. Tests on this fixture run once
// for each of the six fruits, while those on SelectionPress run once with fixed piece names. Each
// test gets its own SelectionWorld, so the bowl starts empty and no choice carries over. Many
// tests first land fruit.pieces[0], because that settles which fruit is being collected and
// changes how the rest of the table behaves.
class EachFruit : public ::testing::TestWithParam<Fruit> {
  protected:
    SelectionWorld s;
    const Fruit& fruit = GetParam();

    // The pointers lead into the static list behind allFruits, so they stay valid after the call.
    // The result holds the other five fruits in list order.
    std::vector<const Fruit*> otherFruits() {
        std::vector<const Fruit*> out;
        for (const auto& f : allFruits())
            if (f.id != fruit.id) out.push_back(&f);
        return out;
    }
    // The game keeps two counters, split by how many pieces a fruit has and not by its name.
    // Grapes, with three pieces, count up in stawberrycount, while mango, with two, counts up in
    // otheritemcount.
    int ownCounter() { return fruit.threePieces ? s.stawberrycount() : s.otheritemcount(); }
    int otherCounter() { return fruit.threePieces ? s.otheritemcount() : s.stawberrycount(); }
};

INSTANTIATE_TEST_SUITE_P(SelectionScene, EachFruit, ::testing::ValuesIn(allFruits()), fruitName);

class SelectionPress : public ::testing::Test {
  protected:
    SelectionWorld s;
};

TEST_F(SelectionPress, TheSceneSetsItsStageWhenItStarts) {
    EXPECT_EQ(s.game.state().level, "SelectionScene");
    EXPECT_EQ(s.stawberrycount(), 0);
    EXPECT_EQ(s.otheritemcount(), 0);
}

// For grapes, stawberrycount must read 1, 2, 3 after the three drops while otheritemcount stays 0,
// and selecteditem stays empty until the third.
TEST_P(EachFruit, FillingTheBowlCountsEachPieceAndStoresTheFruitOnlyWhenComplete) {
    const int total = static_cast<int>(fruit.pieces.size());
    for (int i = 0; i < total; ++i) {
        const std::string& piece = fruit.pieces[static_cast<std::size_t>(i)];
        const std::string target = "bowl" + piece;
        EXPECT_LT(s.alpha(target), 1.0f) << target << " is faint until its piece arrives";
        s.intoBowl(piece);
        SCOPED_TRACE("after " + piece);
        EXPECT_FALSE(s.present(piece));
        EXPECT_EQ(ownCounter(), i + 1);
        EXPECT_EQ(otherCounter(), 0);
        EXPECT_EQ(s.alpha(target), 1.0f);
        EXPECT_FALSE(s.colliderOn(target));
        // These checks hold only while pieces remain. The last piece stores the fruit and removes
        // both arrows, which is checked after the loop.
        if (i + 1 < total) {
            EXPECT_EQ(s.selecteditem(), "") << "a partly filled bowl is not a choice";
            EXPECT_FALSE(s.imageOn("bbowlarrow"));
            EXPECT_FALSE(s.animationOn("bbowlarrow"));
            // The pieces still on the table move again.
            for (int j = i + 1; j < total; ++j) EXPECT_TRUE(s.motionOn(fruit.pieces[j]));
        }
    }
    EXPECT_EQ(s.selecteditem(), fruit.id);
    EXPECT_FALSE(s.present("bbowlarrow"));
    EXPECT_FALSE(s.present("Arrow"));
}

TEST_P(EachFruit, TheBowlShowsOnlyTheHeldPiecesShadowUntilItLands) {
    // Lists the targets with any visible alpha, in the order of allFruits and not in the order of
    // landing, so expected lists must name the first piece before the second. Presence is tested
    // before alpha because the other fruits' targets are removed once a piece has landed.
    auto shownTargets = [&] {
        std::vector<std::string> shown;
        for (const auto& f : allFruits())
            for (const auto& piece : f.pieces)
                if (s.present("bowl" + piece) && s.alpha("bowl" + piece) > 0)
                    shown.push_back("bowl" + piece);
        return shown;
    };
    using Shown = std::vector<std::string>;
    const std::string& first = fruit.pieces[0];
    const std::string& second = fruit.pieces[1];
    EXPECT_EQ(shownTargets(), Shown{}) << "an empty bowl shows no fruit";

    s.game.press(first);
    EXPECT_EQ(shownTargets(), Shown{"bowl" + first});
    EXPECT_LT(s.alpha("bowl" + first), 0.5f) << "a shadow, not the piece";
    s.game.moveToPoint({667, 700});
    s.game.release();
    EXPECT_EQ(shownTargets(), Shown{}) << "put back on the table, the shadow goes";

    s.intoBowl(first);
    EXPECT_EQ(shownTargets(), Shown{"bowl" + first});
    EXPECT_EQ(s.alpha("bowl" + first), 1.0f);
    s.game.press(second);
    EXPECT_EQ(shownTargets(), (Shown{"bowl" + first, "bowl" + second}));
    // The second piece is let go without having been moved, so it never reaches the bowl and only
    // its shadow goes.
    s.game.release();
    EXPECT_EQ(s.alpha("bowl" + first), 1.0f) << "a landed piece stays when another is let go";
    EXPECT_EQ(shownTargets(), Shown{"bowl" + first});
}

TEST_P(EachFruit, TheFirstPieceFreezesEveryOtherFruitWhichStaysInView) {
    // One landed piece is enough to trigger the freeze; the bowl need not be full.
    s.intoBowl(fruit.pieces[0]);
    for (const Fruit* other : otherFruits()) {
        for (const auto& piece : other->pieces) {
            SCOPED_TRACE(piece);
            EXPECT_FALSE(s.present("bowl" + piece)) << "its bowl target is gone";
            EXPECT_TRUE(s.present(piece));
            EXPECT_TRUE(s.imageOn(piece));
            EXPECT_FALSE(s.colliderOn(piece));
            EXPECT_FALSE(s.motionOn(piece));
        }
    }
    // A press on a frozen piece reaches nothing.
    const std::string frozen = otherFruits().front()->pieces[0];
    s.game.press(frozen);
    EXPECT_EQ(s.game.world().system<engine::PointerRouter>().pressed(), nullptr);
    s.game.release();
    // The log also holds the press that carried the first piece into the bowl, so the names are
    // compared instead of expecting an empty list.
    for (const auto& e : s.game.eventsOf("press")) EXPECT_NE(e["object"], frozen);
}

TEST_P(EachFruit, ReleasingAnotherPieceOutsideWakesOnlyTheChosenFruit) {
    s.intoBowl(fruit.pieces[0]);
    s.dropOnTable(fruit.pieces[1]);
    // Counting starts at 1 because piece 0 is already in the bowl and gone from the table.
    for (std::size_t i = 1; i < fruit.pieces.size(); ++i) EXPECT_TRUE(s.motionOn(fruit.pieces[i]));
    for (const Fruit* other : otherFruits())
        for (const auto& piece : other->pieces) EXPECT_FALSE(s.motionOn(piece)) << piece;
    EXPECT_FALSE(s.colliderOn("bowl" + fruit.pieces[1]));
    EXPECT_FALSE(s.imageOn("bbowlarrow"));
}

TEST_P(EachFruit, TheLastPieceReleasedOutsideMovesAgainAndDisarmsItsTarget) {
    const std::string& last = fruit.pieces.back();
    // Stops one short of the end: with three pieces it lands 0 and 1, with two only 0. The bowl is
    // then a single piece away from complete.
    for (std::size_t i = 0; i + 1 < fruit.pieces.size(); ++i) s.intoBowl(fruit.pieces[i]);
    s.game.press(last);
    EXPECT_FALSE(s.motionOn(last));
    EXPECT_TRUE(s.colliderOn("bowl" + last));
    EXPECT_TRUE(s.imageOn("bbowlarrow"));
    s.game.moveToPoint({667, 700});
    s.game.release();
    EXPECT_TRUE(s.motionOn(last));
    EXPECT_FALSE(s.colliderOn("bowl" + last));
    EXPECT_FALSE(s.imageOn("bbowlarrow"));
    EXPECT_FALSE(s.animationOn("bbowlarrow"));
    EXPECT_EQ(s.selecteditem(), "");
    // It can still be taken and completes the bowl.
    s.intoBowl(last);
    EXPECT_EQ(s.selecteditem(), fruit.id);
}

TEST_P(EachFruit, OnlyTheHeldPiecesOwnTargetListens) {
    // Every target covers the same spot in the bowl, so a neighbour's target is right there.
    const std::string& held = fruit.pieces[0];
    const std::string& neighbour = fruit.pieces[1];
    s.game.press(held);
    EXPECT_TRUE(s.colliderOn("bowl" + held));
    EXPECT_FALSE(s.colliderOn("bowl" + neighbour));
    // The held piece now overlaps its own target and the neighbour's alike. Exactly one contact,
    // naming its own target, shows that position alone does not decide where a piece lands.
    s.game.moveTo("bowl" + neighbour);
    s.game.frames(1);
    const auto contacts = s.game.eventsOf("contact");
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0]["target"], "bowl" + held);
    EXPECT_LT(s.alpha("bowl" + neighbour), 1.0f);
    EXPECT_TRUE(s.present(neighbour));
}

TEST_P(EachFruit, TheNextButtonIgnoresTapsWhileSlidingAndLoadsTheCuttingScene) {
    for (const auto& piece : fruit.pieces) s.intoBowl(piece);
    engine::GameObject& next = s.any("next");
    // With the bowl full, the latest sound comes from bg and not from the target that took the
    // last piece.
    EXPECT_EQ(s.game.eventsOf("sound").back()["object"], "bg");
    s.game.seconds(0.5);
    // Half a second in, the button must be strictly between -480 and -139, so the tap below meets
    // it in mid-slide. After a further 0.6 seconds it has to rest at -139, and only then does the
    // same tap load the next scene.
    EXPECT_GT(next.localPosition().y, -480.0f);
    EXPECT_LT(next.localPosition().y, -139.0f);
    s.game.tap("next");
    EXPECT_TRUE(s.game.eventsOf("tap").empty());
    EXPECT_EQ(s.game.world().sceneName(), "SelectionScene");
    s.game.seconds(0.6);
    EXPECT_FLOAT_EQ(next.localPosition().y, -139.0f);
    s.game.tap("next");
    s.game.frames(1);
    EXPECT_EQ(s.game.world().sceneName(), "CuttingScene");
    engine::GameObject* music = s.game.world().tryFind("bgsound");
    ASSERT_NE(music, nullptr) << "the music goes on into the next scene";
    EXPECT_TRUE(music->kept());
    EXPECT_EQ(s.game.state().selecteditem, fruit.id);
}

TEST_F(SelectionPress, TheFirstPressRemovesTheInstructionAndHidesTheFruitArrowForGood) {
    // Both are asserted beforehand, so that their absence after the press is a change the press
    // made.
    ASSERT_TRUE(s.present("Textmainmenu"));
    ASSERT_TRUE(s.imageOn("Arrow"));
    s.game.press("mango");
    s.game.frames(1);
    EXPECT_FALSE(s.present("Textmainmenu"));
    EXPECT_FALSE(s.imageOn("Arrow"));
    EXPECT_FALSE(s.animationOn("Arrow"));
    EXPECT_TRUE(s.imageOn("bbowlarrow"));
    EXPECT_TRUE(s.animationOn("bbowlarrow"));
    s.game.release();
    // A second press and release shows that Arrow stays hidden for good, while bbowlarrow is shown
    // only during a hold and is off again afterwards.
    s.dropOnTable("stawberry2");
    EXPECT_FALSE(s.imageOn("Arrow"));
    EXPECT_FALSE(s.imageOn("bbowlarrow"));
}

TEST_F(SelectionPress, HoldingAnyPieceStopsAllFifteenAndLettingGoWithAnEmptyBowlStartsThemAll) {
    for (const auto& piece : allPieces()) ASSERT_TRUE(s.motionOn(piece)) << piece;
    // Letting the motions run first means the angle noted below is taken part-way through a rock.
    s.game.seconds(1);  // every piece has begun to rock
    s.game.press("graphes1");
    for (const auto& piece : allPieces()) EXPECT_FALSE(s.motionOn(piece)) << piece;
    const float frozen = s.any("cherry1").localRotation().z;
    s.game.seconds(0.3);
    // Exact equality is meant here: a stopped motion must leave the angle untouched, not merely
    // close.
    EXPECT_EQ(s.any("cherry1").localRotation().z, frozen) << "a frozen piece does not turn";
    s.game.moveToPoint({667, 700});
    s.game.release();
    for (const auto& piece : allPieces()) EXPECT_TRUE(s.motionOn(piece)) << piece;
    s.game.seconds(0.3);
    EXPECT_NE(s.any("cherry1").localRotation().z, frozen) << "and it rocks again";
}

TEST_F(SelectionPress, ThePiecesRockOnTheirOwnWhileNobodyTouchesThem) {
    const float start = s.any("stawberry1").localRotation().z;
    s.game.seconds(0.4);
    const float later = s.any("stawberry1").localRotation().z;
    EXPECT_NE(start, later);
    // Only the range is checked, since the piece may be turned to either side at this moment.
    EXPECT_GE(later, -5.0f);
    EXPECT_LE(later, 5.0f);
}

TEST_F(SelectionPress, APieceNameTheSceneDoesNotKnowIsIgnoredByTheBowlBookkeeping) {
    auto& controller = s.any("Canvas").get<game::SelectionScene>();
    // Calls the controller directly with an object that is no piece, bypassing the press and the
    // contact.
    controller.Handlebowlitems(s.any("bg"));
    s.game.frames(1);
    EXPECT_TRUE(s.present("bg"));
    EXPECT_EQ(s.stawberrycount(), 0);
    EXPECT_EQ(s.otheritemcount(), 0);
    // A recognised first piece would have removed the other fruits' targets, so a target still in
    // place shows that this clean-up did not run.
    EXPECT_TRUE(s.present("bowlcherry"));
}

}  // namespace selection_test
