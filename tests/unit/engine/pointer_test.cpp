// One pointer: press to the topmost pressable thing, drag steps while held, release to the
// pressed item wherever the pointer is, taps on buttons.
#include "platform/input/pointer_router.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

using Type = engine::PointerEvent::Type;

// The tests share one layout and read its results from the journal and from each Probe's drag
// count.
class PointerTest : public EngineTest {
  protected:
    // The two items overlap: below spans x from -1 to 1 and above from -0.5 to 1.5. A press at 0.2
    // hits both, one at -0.8 hits only below. The panel would cover everything, so it stays
    // inactive until a test needs it.
    void SetUp() override {
        scene("S", R"({"objects": [
          {"name": "below", "position": [0, 0], "size": [2, 2], "collider": {},
           "components": [{"type": "Probe", "label": "below"}]},
          {"name": "above", "position": [0.5, 0], "size": [2, 2], "collider": {},
           "components": [{"type": "Probe", "label": "above"}]},
          {"name": "panel", "active": false, "position": [0, 0], "size": [20, 20],
           "image": {"blocksPointer": true}},
          {"name": "btn", "position": [6, 3], "size": [2, 1], "image": {},
           "button": {"onClick": {"target": "ctl", "component": "Probe", "operation": "Tapped", "passSelf": true}}},
          {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}
        ]})");
        ASSERT_EQ(load("S"), "");
        frames(1);
    }
};

TEST_F(PointerTest, PressGoesToTheTopmostItemAndReleaseReachesItAnywhere) {
    pointer(Type::Down, screen(0.2f, 0));
    EXPECT_TRUE(journalHas("above: down"));
    EXPECT_FALSE(journalHas("below: down"));
    // This point is outside both items, so the release can reach above only because the press is
    // remembered.
    pointer(Type::Move, screen(7, -4));
    pointer(Type::Up, screen(7, -4));
    EXPECT_TRUE(journalHas("above: up"));
    EXPECT_FALSE(journalHas("below: up"));
}

TEST_F(PointerTest, DragStepsRunEveryHeldFrameAfterThePressMovedOrNot) {
    pointer(Type::Down, screen(-0.8f, 0));
    EXPECT_EQ(probe("below").drags, 0) << "no drag step in the press frame";
    // The pointer does not move in these frames, so the five steps come from the hold alone.
    frames(5);
    EXPECT_EQ(probe("below").drags, 5);
    pointer(Type::Up, screen(-0.8f, 0));
    frames(3);
    EXPECT_EQ(probe("below").drags, 5);
}

TEST_F(PointerTest, AnItemRemovedWhileHeldGetsNoRelease) {
    pointer(Type::Down, screen(0.2f, 0));
    world_.remove(world_.find("above"));
    // A frame runs between removal and release, so the release comes when the pressed object is no
    // longer there.
    frames(1);
    pointer(Type::Up, screen(0.2f, 0));
    EXPECT_FALSE(journalHas("above: up"));
}

// The panel takes the press without passing it on, unlike an item with its collider off, which
// lets it through.
TEST_F(PointerTest, ABlockingPanelSwallowsPressesMeantForWhatIsBelow) {
    world_.findAny("panel")->setActive(true);
    pointer(Type::Down, screen(0.2f, 0));
    pointer(Type::Up, screen(0.2f, 0));
    EXPECT_FALSE(journalHas("above: down"));
    EXPECT_FALSE(journalHas("below: down"));
}

TEST_F(PointerTest, AnItemWhoseColliderIsOffCannotBePressed) {
    colliderOf(world_.find("above")).setEnabled(false);
    pointer(Type::Down, screen(0.2f, 0));
    EXPECT_FALSE(journalHas("above: down"));
    EXPECT_TRUE(journalHas("below: down")) << "the press falls through to what is under it";
}

TEST_F(PointerTest, AButtonTapsOnlyWhenOnAndReleasedOverItAndCanPassItself) {
    const engine::Vec2 at = screen(6, 3);
    pointer(Type::Down, at);
    pointer(Type::Up, at);
    EXPECT_TRUE(journalHas("ctl: tapped by btn"));
    // The first tap's entry must go, or the empty checks below would fail. They expect no entry at
    // all, so nothing needs clearing after them.
    journal().clear();

    pointer(Type::Down, at);
    pointer(Type::Up, screen(-6, -3));  // slid off before letting go
    EXPECT_TRUE(journal().empty());

    buttonOf(world_.find("btn")).setEnabled(false);
    pointer(Type::Down, at);
    pointer(Type::Up, at);
    EXPECT_TRUE(journal().empty()) << "a button that is off ignores taps";

    // The button goes back on before its image goes off, so that the image alone can explain the
    // missing tap.
    buttonOf(world_.find("btn")).setEnabled(true);
    imageOf(world_.find("btn")).setEnabled(false);
    pointer(Type::Down, at);
    pointer(Type::Up, at);
    EXPECT_TRUE(journal().empty()) << "a button hears taps through its picture";
}

// Both sizes are read straight after the pointer event, with no extra frames, so neither change
// may wait for a longer animation.
TEST_F(PointerTest, APressedButtonShrinksAndComesBackToItsSize) {
    const engine::Vec2 at = screen(6, 3);
    pointer(Type::Down, at);
    EXPECT_LT(world_.find("btn").localScale().x, 1);
    pointer(Type::Up, at);
    EXPECT_FLOAT_EQ(world_.find("btn").localScale().x, 1);
}

}  // namespace engine_test

namespace engine_test {

// Unlike a removed item, a hidden one still exists, so its drag count can still be read: it stays
// at the 2 steps made before hiding.
TEST_F(PointerTest, AnItemHiddenWhileHeldGetsNoMoreDragStepsAndNoRelease) {
    pointer(Type::Down, screen(0.2f, 0));
    frames(2);
    EXPECT_EQ(probe("above").drags, 2);
    world_.find("above").setActive(false);
    frames(3);
    pointer(Type::Up, screen(0.2f, 0));
    EXPECT_EQ(probe("above").drags, 2);
    EXPECT_FALSE(journalHas("above: up"));
}

}  // namespace engine_test
