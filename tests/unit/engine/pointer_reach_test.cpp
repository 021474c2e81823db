// Small things reach further than they are drawn: at least kMinReachPixels across, so that a
// child's finger landing beside a cherry still takes it. A press on something drawn always
// goes to that thing; only a press on nothing finds the nearest thing within reach.
#include "platform/input/pointer_router.h"
#include "platform/ui/button.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

using Type = engine::PointerEvent::Type;

// 75 canvas pixels to the world unit: "small" and "close" are 45 px across, 60 px apart.
class PointerReachTest : public EngineTest {
  protected:
    void SetUp() override {
        scene("S", R"({"objects": [
          {"name": "small", "position": [-5, 0], "size": [0.6, 0.6], "collider": {},
           "components": [{"type": "Probe", "label": "small"}]},
          {"name": "close", "position": [-4.2, 0], "size": [0.6, 0.6], "collider": {},
           "components": [{"type": "Probe", "label": "close"}]},
          {"name": "cover", "active": false, "position": [-5, 0], "size": [1, 1],
           "image": {"blocksPointer": true}},
          {"name": "btn", "position": [5, 3], "size": [0.5, 0.5], "image": {},
           "button": {"onClick": {"target": "ctl", "component": "Probe", "operation": "Tapped", "passSelf": true}}},
          {"name": "ctl", "components": [{"type": "Probe", "label": "ctl"}]}
        ]})");
        ASSERT_EQ(load("S"), "");
        frames(1);
    }
    // Canvas pixels from a world point.
    engine::Vec2 beside(float worldX, float worldY, float dx, float dy) {
        const engine::Vec2 p = screen(worldX, worldY);
        return {p.x + dx, p.y + dy};
    }
    void tapAt(engine::Vec2 at) {
        pointer(Type::Down, at);
        pointer(Type::Up, at);
    }
};

TEST_F(PointerReachTest, APressOnNothingBesideASmallItemReachesIt) {
    struct Case {
        float dx, dy;
        const char* reaches;  // empty: nothing
    };
    const Case cases[] = {
        {0, 40, "small"},   // below its picture, within 50 px of its centre
        {-45, 0, "small"},  // to its left
        {0, -49, "small"},  // just inside the reach
        {0, 55, ""},        // past it
        {-70, 0, ""},       // far to the left
        {28, 0, "small"},   // in the gap, nearer the small one
        {32, 0, "close"},   // in the gap past half way: the nearer one
        {40, 0, "close"},   // on the neighbour's picture, inside the small one's reach
    };
    for (const Case& c : cases) {
        journal().clear();
        tapAt(beside(-5, 0, c.dx, c.dy));
        SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
        const std::string small = journalHas("small: down") ? "small" : "";
        const std::string close = journalHas("close: down") ? "close" : "";
        EXPECT_EQ(small + close, c.reaches);
    }
}

TEST_F(PointerReachTest, TheReachNeverPassesUnderAPanelThatCoversTheItem) {
    world_.findAny("cover")->setActive(true);
    tapAt(beside(-5, 0, -45, 0));  // beside the panel, within the item's reach
    EXPECT_FALSE(journalHas("small: down"));
}

TEST_F(PointerReachTest, ASmallButtonTapsFromBesideItAndWhenReleasedWithinItsReach) {
    tapAt(beside(5, 3, 0, 45));
    EXPECT_TRUE(journalHas("ctl: tapped by btn"));
    journal().clear();
    pointer(Type::Down, screen(5, 3));
    pointer(Type::Up, beside(5, 3, 40, -40));  // the finger rolled off the picture a little
    EXPECT_TRUE(journalHas("ctl: tapped by btn"));
    journal().clear();
    pointer(Type::Down, screen(5, 3));
    pointer(Type::Up, beside(5, 3, 80, 0));  // and slid away: no tap
    EXPECT_TRUE(journal().empty());
}

TEST_F(PointerReachTest, ReachBoxesAreTheDrawnBoxGrownToTheSmallestSizeAFingerHits) {
    engine::PointerRouter& router = world_.system<engine::PointerRouter>();
    const auto drawn = router.targetBox(world_.find("small"));
    const auto reach = router.reachBox(world_.find("small"));
    ASSERT_TRUE(drawn && reach);
    EXPECT_NEAR(drawn->size.x, 45, 0.01);
    EXPECT_NEAR(reach->size.x, engine::PointerRouter::kMinReachPixels, 0.01);
    EXPECT_NEAR(reach->centre.x, drawn->centre.x, 0.01);
    EXPECT_FALSE(router.targetBox(world_.find("ctl")));  // nothing to press on it
}

}  // namespace engine_test
