// Animation clips: keyframes, end events called by name, and what is left when the player goes.
#include "platform/anim/animator.h"

#include "platform/ui/image.h"
#include "tests/unit/engine/engine_fixture.h"

namespace engine_test {

class AnimatorTest : public EngineTest {
  protected:
    void SetUp() override {
        // The clip takes x from 0 to 4 in 0.5 s and changes the picture at 0.25 s. "Ping" is given
        // without a time and is expected at the clip's end, while "Arrived" has its own time,
        // halfway.
        scene("S", R"({"objects": [
          {"name": "piece", "size": [1, 1], "image": {"picture": "a.svg"},
           "animator": {"enabled": false, "clips": {"duration": 0.5,
              "tracks": {"x": [[0, 0], [0.5, 4]], "picture": [[0, "a.svg"], [0.25, "b.svg"]]},
              "events": ["Ping", {"time": 0.25, "operation": "Arrived"}]}},
           "components": [{"type": "Probe", "label": "piece"}]}]})");
        ASSERT_EQ(load("S"), "");
        frames(1);
    }
    engine::GameObject& piece() { return world_.find("piece"); }
};

TEST_F(AnimatorTest, AClipPlaysWhenSwitchedOnAndCallsItsEventsByName) {
    frames(40);
    EXPECT_FLOAT_EQ(piece().localPosition().x, 0) << "an animation that is off does not play";
    animationOf(piece()).switchOn();
    // Fifteen frames of 1/60 s make 0.25 s, so the timed event and the second picture are due but
    // the end event is not. The next fifteen reach 0.5 s.
    frames(15);
    EXPECT_TRUE(journalHas("piece: arrived"));
    EXPECT_FALSE(journalHas("piece: ping"));
    EXPECT_EQ(imageOf(piece()).picture, "b.svg");
    frames(15);
    EXPECT_TRUE(journalHas("piece: ping"));
    EXPECT_FLOAT_EQ(piece().localPosition().x, 4);
    frames(30);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "piece: ping"), 1)
        << "a clip that ended stays ended";
}

TEST_F(AnimatorTest, RemovingThePlayerLeavesTheObjectAsTheClipLeftIt) {
    animationOf(piece()).switchOn();
    frames(15);
    const float x = piece().localPosition().x;
    // Removed halfway, with the end event still to come, so a ping later would mean the clip had
    // gone on playing.
    world_.removeComponent(animationOf(piece()));
    frames(30);
    EXPECT_FLOAT_EQ(piece().localPosition().x, x);
    EXPECT_EQ(imageOf(piece()).picture, "b.svg");
    EXPECT_FALSE(journalHas("piece: ping"));
}

TEST_F(AnimatorTest, SwitchingOnAgainRestartsTheClip) {
    animationOf(piece()).switchOn();
    frames(30);
    animationOf(piece()).switchOn();
    // One frame into a restarted clip x is still close to 0, whereas a clip left at its end would
    // show 4.
    frames(1);
    EXPECT_LT(piece().localPosition().x, 1);
}

}  // namespace engine_test
