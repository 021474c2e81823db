// Hint motions: to and from, delay, the four loop modes, freezing and resuming.
#include "platform/motion/motion.h"

#include "platform/motion/tweens.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

using engine::LoopMode;
using engine::MotionKind;
using engine::MotionRequest;

class MotionTest : public EngineTest {
  protected:
    // The parent sits off the origin so that local and world coordinates differ: thing is at local
    // (1, 1) but world (3, 2). Its z of 7 makes an unwanted change to z show.
    void SetUp() override {
        scene("S", R"({"objects": [{"name": "parent", "position": [2, 1],
                                     "children": [{"name": "thing", "position": [1, 1, 7]}]}]})");
        ASSERT_EQ(load("S"), "");
        frames(1);
    }
    engine::GameObject& thing() { return *world_.findAny("thing"); }
    // The reference is good only while the motion stays on thing; a motion without a loop is gone
    // soon after its pass ends.
    engine::Motion& start(MotionRequest r) {
        return world_.system<engine::TweenSystem>().startMotion(thing(), r);
    }
};

TEST_F(MotionTest, TheDefaultMoveReachesTheWorldOriginInOneSecondKeepsZAndGoesAway) {
    MotionRequest r;  // to (0,0,0) in world coordinates, 1 s, linear, no loop
    r.target = {0, 0, 99};
    start(r);
    frames(30);
    EXPECT_NEAR(thing().position().x, 1.5f, 1e-3);  // half way from world x 3 to 0
    frames(30);
    EXPECT_NEAR(thing().position().x, 0, 1e-4);
    EXPECT_NEAR(thing().position().y, 0, 1e-4);
    EXPECT_FLOAT_EQ(thing().localPosition().z, 7) << "a move never touches z";
    frames(1);
    EXPECT_EQ(thing().tryGet<engine::Motion>(), nullptr)
        << "loop mode none: the motion goes after one pass";
    EXPECT_THROW(hintMotionOf(thing()), engine::MissingObject);
}

// At 60 frames to the second, 75 frames are 1.25 passes over a distance of 4. Loop starts again
// and is at 1 + 0.25 * 4 = 2; PingPong is on its way back at 5 - 1 = 4.
TEST_F(MotionTest, LoopModesAfterAPass) {
    struct Case {
        LoopMode loop;
        float xAfterOneAndAQuarterPasses;  // local x, moving from 1 towards 5 over 1 s
        bool stillThere;
    };
    for (const Case& c :
         {Case{LoopMode::Loop, 2.0f, true}, Case{LoopMode::PingPong, 4.0f, true},
          Case{LoopMode::ToAndFro, 5.0f, true}, Case{LoopMode::None, 5.0f, false}}) {
        // Each case leaves thing somewhere else, so the start is put back before the next motion
        // begins.
        thing().setLocalPosition({1, 1, 7});
        MotionRequest r;
        r.local = true;
        r.target = {5, 1, 0};
        r.loop = c.loop;
        engine::Motion& m = start(r);
        frames(75);
        EXPECT_NEAR(thing().localPosition().x, c.xAfterOneAndAQuarterPasses, 1e-3)
            << static_cast<int>(c.loop);
        EXPECT_EQ(thing().tryGet<engine::Motion>() != nullptr, c.stillThere)
            << static_cast<int>(c.loop);
        // After LoopMode::None the motion has already gone and m must not be touched; the others
        // would run on into the next case.
        if (c.stillThere) world_.removeComponent(m);
        frames(1);
    }
}

TEST_F(MotionTest, FromStartsAtTheTargetAndComesBackAfterTheDelay) {
    MotionRequest r;
    r.kind = MotionKind::Scale;
    r.target = {3, 3, 9};
    r.from = true;
    r.delay = 0.5f;
    start(r);
    frames(29);
    EXPECT_FLOAT_EQ(thing().localScale().x, 1) << "nothing moves during the delay";
    frames(31);  // 0.5 s into the pass
    // Half way back from 3 to 1. One frame moves the scale by 2/60, about 0.033, so the tolerance
    // allows for one frame of difference in when the delay ends.
    EXPECT_NEAR(thing().localScale().x, 2, 0.05);
    frames(31);
    EXPECT_NEAR(thing().localScale().x, 1, 1e-4);
    EXPECT_FLOAT_EQ(thing().localScale().z, 1) << "a scale never touches z";
}

TEST_F(MotionTest, SwitchedOffItFreezesWhereItIsAndResumesFromThere) {
    MotionRequest r;
    r.kind = MotionKind::Rotation;
    r.target = {0, 0, 90};
    engine::Motion& m = start(r);
    frames(30);
    const float frozen = thing().localRotation().z;
    m.setEnabled(false);
    frames(60);
    EXPECT_FLOAT_EQ(thing().localRotation().z, frozen);
    m.setEnabled(true);
    // The 30 frames left finish the pass. Had it begun again from the frozen angle, it would be
    // only half way to 90 here.
    frames(30);
    EXPECT_NEAR(thing().localRotation().z, 90, 1e-3);
}

}  // namespace engine_test
