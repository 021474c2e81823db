// The drag core, on the real selection scene: the item follows the finger keeping the grabbed
// point under it, and always jumps back to where it started when let go, with a wobble when
// nothing took notice of it.
#include "game/input/drag.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "game/input/return_wobble.h"
#include "platform/scene/camera.h"
#include "tests/unit/selection/selection_fixture.h"

namespace input_test {

using selection_test::SelectionWorld;

// Uses the scene's own camera, so the result can be compared with GameObject::position() in world
// units, whatever the scale between screen and world.
engine::Vec3 pointerWorld(SelectionWorld& s, engine::Vec2 screen) {
    return s.game.world().camera().screenToWorld(screen);
}

TEST(Drag, ReleaseBringsTheItemBackExactlyToItsStartAfterALongDrag) {
    SelectionWorld s;
    engine::GameObject& piece = s.any("graphes1");
    const engine::Vec3 start = piece.localPosition();
    // Exact float comparison is sound here because -420 has an exact float value and nothing has
    // moved the item yet.
    ASSERT_EQ(start.x, -420.0f);  // where the scene file puts it
    s.game.press("graphes1");
    // Ten seconds of wandering across the lower half of the screen, past both edges, but never
    // over the bowl, which would take the piece.
    for (int i = 0; i < 600; ++i) {
        // One step stands for a sixtieth of a second, so t runs from 0 to about 9.98. The x then
        // sweeps 667 ± 720, from -53 to 1387, and y stays within 590 ± 160, from 430 to 750.
        const float t = static_cast<float>(i) / 60.0f;
        s.game.moveToPoint({667 + 720 * std::sin(1.3f * t), 590 + 160 * std::cos(0.7f * t)});
    }
    // Guards the checks below: if the drag had moved nothing, they would pass without proving a
    // return.
    EXPECT_NE(piece.localPosition().x, start.x);
    s.game.release();
    // Equality rather than nearness: the stored start must be put back. Undoing 600 small moves
    // one by one could leave a rounding error.
    EXPECT_EQ(piece.localPosition().x, start.x);
    EXPECT_EQ(piece.localPosition().y, start.y);
    EXPECT_EQ(piece.localPosition().z, start.z);
    EXPECT_EQ(piece.get<game::Drag>().myPos.x, start.x) << "the start place never changes";
}

TEST(Drag, TheGrabbedPointStaysUnderTheFinger) {
    SelectionWorld s;
    engine::GameObject& piece = s.any("banana1");
    const engine::Vec2 centre = s.game.screenPointOf("banana1");
    // Half the banana is 80 x 45, so an offset of 70, 35 still hits it while lying far from the
    // centre.
    const engine::Vec2 nearEdge{centre.x + 70, centre.y + 35};  // the banana is 160 x 90
    const engine::Vec3 before = piece.position();
    s.game.pressAt(nearEdge);
    // The item's place is read before the press and the finger's at the press, so grab is the
    // offset the drag must keep. An item that snapped its centre to the finger would bring this
    // offset to zero.
    const engine::Vec3 grab = before - pointerWorld(s, nearEdge);
    // The first target is only 3 pixels away, so a jump at the very start of a drag shows up as
    // well as drift over long moves.
    for (const engine::Vec2 to : {engine::Vec2{nearEdge.x + 3, nearEdge.y}, engine::Vec2{200, 120},
                                  engine::Vec2{1200, 650}, engine::Vec2{40, 700}}) {
        s.game.moveToPoint(to);
        const engine::Vec3 item = piece.position();
        const engine::Vec3 finger = pointerWorld(s, to);
        EXPECT_NEAR(item.x - finger.x, grab.x, 1e-4) << "at " << to.x << "," << to.y;
        EXPECT_NEAR(item.y - finger.y, grab.y, 1e-4) << "at " << to.x << "," << to.y;
        EXPECT_EQ(item.z, before.z) << "the item keeps its own depth";
    }
    s.game.release();
}

TEST(Drag, PressAndReleaseWithoutADragStepStillApplyBothRules) {
    SelectionWorld s;
    game::Drag& drag = s.any("cherry1").get<game::Drag>();
    int downs = 0, moves = 0, ups = 0;
    drag.ActionDownEvent.subscribe([&] { ++downs; });
    drag.ActionMoveEvent.subscribe([&] { ++moves; });
    // Only this token is kept, because only the release listener is taken off later.
    const int upToken = drag.ActionUpEvent.subscribe([&] { ++ups; });

    s.game.press("cherry1");
    EXPECT_TRUE(s.colliderOn("bowlcherry1")) << "armed by the press";
    EXPECT_TRUE(s.imageOn("bbowlarrow"));
    s.game.release();
    EXPECT_EQ(moves, 0) << "there was no drag step";
    EXPECT_FALSE(s.colliderOn("bowlcherry1")) << "disarmed by the release";
    EXPECT_FALSE(s.imageOn("bbowlarrow"));
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);

    // A listener that left hears nothing more.
    drag.ActionUpEvent.unsubscribe(upToken);
    // The second round does include a drag step. Downs reach 2 while ups stay at 1, so removing
    // one listener leaves the other events' listeners in place.
    s.game.press("cherry1");
    s.game.moveToPoint({600, 600});
    s.game.release();
    EXPECT_EQ(downs, 2);
    // A lower bound, since the test does not fix how many move events one moveToPoint raises.
    EXPECT_GE(moves, 1);
    EXPECT_EQ(ups, 1);
}

class DragOutsideItsScenes : public ::testing::TestWithParam<std::optional<std::string>> {};

TEST_P(DragOutsideItsScenes, PressAndReleaseOnlyMoveTheItem) {
    SelectionWorld s;
    // Set after the scene is built and before the press, so the selection scene's objects are all
    // there while the level is another one or none.
    s.game.state().level = GetParam();
    engine::GameObject& piece = s.any("stawberry3");
    const engine::Vec3 start = piece.localPosition();
    s.game.press("stawberry3");
    s.game.moveToPoint({300, 500});
    EXPECT_NE(piece.localPosition().x, start.x);
    EXPECT_TRUE(s.present("Textmainmenu"));
    EXPECT_TRUE(s.motionOn("mango"));
    // In the selection level the press alone arms the bowl's collider and shows its arrow, as the
    // test above expects. Here both must stay off.
    EXPECT_FALSE(s.colliderOn("bowlstawberry3"));
    EXPECT_FALSE(s.imageOn("bbowlarrow"));
    s.game.release();
    EXPECT_EQ(piece.localPosition().x, start.x);
    EXPECT_TRUE(s.imageOn("Arrow"));
}

INSTANTIATE_TEST_SUITE_P(Stages, DragOutsideItsScenes,
                         ::testing::Values(std::optional<std::string>("topping"),
                                           std::optional<std::string>()),
                         [](const auto& stage) {
                             // The empty optional must not be dereferenced, and a test name may
                             // not be empty, hence the substitute.
                             return stage.param ? *stage.param : std::string("NoStage");
                         });

TEST(Drag, AComponentAddedLaterStartsFromWhereItsItemIsInItsFirstFrame) {
    SelectionWorld s;
    s.game.state().level = std::nullopt;
    engine::GameObject& mat = s.any("matmango");
    mat.add<engine::BoxCollider>();
    mat.add<game::Drag>();
    mat.setLocalPosition({20, -320, 0});  // moved in the same handler that made it draggable
    // The start place is taken in this frame, not when the component is added. Otherwise myPos
    // would hold the place from before the move and the release would send the item there.
    s.game.frames(1);
    EXPECT_EQ(mat.get<game::Drag>().myPos.y, -320.0f);
    s.game.pressAt(s.game.screenPointOf("matmango"));
    s.game.moveToPoint({1000, 100});
    s.game.release();
    EXPECT_EQ(mat.localPosition().x, 20.0f);
    EXPECT_EQ(mat.localPosition().y, -320.0f);
}

}  // namespace input_test

namespace input_test {

int missCues(SelectionWorld& s, const std::string& item) {
    int n = 0;
    for (const auto& e : s.game.eventsOf("sound"))
        n += e["object"] == item && e.value("clip", "") == game::ReturnWobble::kClip;
    return n;
}

TEST(Drag, AnItemLetGoOnNothingWobblesWithASoundAndSettlesExactly) {
    SelectionWorld s;
    engine::GameObject& piece = s.any("mango");
    const engine::Vec3 rest = piece.localScale();
    s.game.press("mango");
    s.game.moveToPoint({700, 650});  // the table in front of the bowl
    s.game.release();
    EXPECT_EQ(missCues(s, "mango"), 1) << "in the frame of the release";
    float widest = 0;
    for (int i = 0; i < 30; ++i) {
        s.game.frames(1);
        widest = std::max(widest, piece.localScale().x / rest.x - 1);
        // A jelly's wobble: as much wider as it is flatter, never moved from its place.
        EXPECT_NEAR(piece.localScale().x / rest.x - 1, 1 - piece.localScale().y / rest.y, 1e-4);
        EXPECT_EQ(piece.localPosition(), piece.get<game::Drag>().myPos);
    }
    EXPECT_GT(widest, 0.04f);
    EXPECT_LE(widest, game::ReturnWobble::kSquash);
    EXPECT_EQ(piece.localScale(), rest) << "back to its own scale, exactly";
    EXPECT_EQ(missCues(s, "mango"), 1);
}

TEST(Drag, NoWobbleForATapOrADropAndNoneLeftWhenPickedUpAgain) {
    SelectionWorld s;
    // Picked up again halfway through a wobble, a piece keeps its own scale.
    engine::GameObject& banana = s.any("banana1");
    const engine::Vec3 rest = banana.localScale();
    s.game.press("banana1");
    s.game.moveToPoint({200, 700});
    s.game.release();
    s.game.frames(5);
    ASSERT_NE(banana.localScale(), rest);
    s.game.press("banana1");
    EXPECT_EQ(banana.localScale(), rest);
    s.game.release();
    s.game.seconds(1);
    // A press and release in place is a tap, not a drop that missed.
    const engine::Vec2 cherry = s.game.screenPointOf("cherry1");
    s.game.press("cherry1");
    s.game.moveToPoint({cherry.x + 10, cherry.y});
    s.game.release();
    EXPECT_EQ(missCues(s, "cherry1"), 0);
    // Into the bowl: the piece is taken, and gets no release at all.
    s.game.drag("cherry1", "bowlcherry1");
    EXPECT_EQ(missCues(s, "cherry1"), 0);
    EXPECT_FALSE(s.present("cherry1"));
}

}  // namespace input_test
