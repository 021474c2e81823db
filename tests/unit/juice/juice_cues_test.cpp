// The juice scene's quieter moments have a sound of their own, played in the frame of the tap
// or the pour that makes them, over the sounds the scene already plays there.
#include <gtest/gtest.h>

#include "tests/unit/juice/juice_fixture.h"

namespace juice_test {

namespace {

// The frame of the first trace event matching, or -1.
long frameOf(JuiceWorld& w, const std::string& kind, const std::string& key,
             const std::string& value, const std::string& clip = "") {
    for (const auto& e : w.game.eventsOf(kind))
        if (e.value(key, "") == value && (clip.empty() || e.value("clip", "") == clip))
            return e["frame"].get<long>();
    return -1;
}

}  // namespace

class JuiceCues : public ::testing::TestWithParam<int> {};

TEST_P(JuiceCues, ChoosingABlenderOpeningTheJugAndPouringEachSoundInTheirFrame) {
    const int blender = GetParam();
    JuiceWorld w("banana");
    const std::string choice = "gridBlendermachine" + std::to_string(blender);
    w.playToThePour("banana", blender, 2);
    const long chosen = frameOf(w, "tap", "object", choice);
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(frameOf(w, "sound", "object", choice, "sounds/tap.wav"), chosen);
    const long opened = frameOf(w, "tap", "object", "blander2cap");
    ASSERT_GE(opened, 0);
    EXPECT_EQ(frameOf(w, "sound", "object", "blander2capopen", "sounds/tap.wav"), opened);

    // The pour starts as the jug's juice shows, and lasts until the glass is full.
    const long poured = frameOf(w, "contact", "target", "blander1jug");
    const long pouring =
        frameOf(w, "sound", "object", "jugblander1banana", "sounds/glass_pour.wav");
    ASSERT_GE(poured, 0);
    EXPECT_GE(pouring, poured);
    EXPECT_LE(pouring, poured + 1);
    ASSERT_TRUE(w.waitFor([&] { return w.sounds("Glass", "play") > 0; }, 5));
    const double filled = w.now() - w.firstTime("contact", "target", "blander1jug");
    EXPECT_GE(w.game.audio().clipLength("sounds/glass_pour.wav"), filled);
    EXPECT_EQ(w.count("sound", "clip", "sounds/glass_pour.wav"), 1) << "one jug, one pour";

    ASSERT_TRUE(w.waitFor([&] { return w.buttonOn("next"); }, 2));
    w.game.tap("next");
    EXPECT_EQ(frameOf(w, "sound", "object", "next", "sounds/tap.wav"),
              frameOf(w, "tap", "object", "next"));
}

INSTANTIATE_TEST_SUITE_P(EachBlender, JuiceCues, ::testing::Values(1, 2, 3));

}  // namespace juice_test
