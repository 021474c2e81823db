// The three hint motion helpers, each on a small scene of its own: what request each settings
// combination becomes, and how the object then moves.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "game/hints/tween_move_helper.h"
#include "game/hints/tween_rotate_helper.h"
#include "game/hints/tween_scale_helper.h"
#include "platform/motion/motion.h"
#include "platform/scene/game_object.h"
#include "tests/support/game_world.h"

namespace hints_test {

// A world holding one scene written for the test: objects under a canvas laid out in pixels,
// as every scene of the game is.
class HintScene {
  public:
    // Writes the scene file, then loads it. The children text is pasted as it stands into the
    // canvas's JSON array, so several objects are given as one comma-separated string. The canvas
    // scale of 0.013333333 is 1/75: 75 pixels make one world unit, and a child at x 300 stands at
    // world x 4.
    explicit HintScene(const std::string& children) : dir_(freshDir()) {
        std::filesystem::create_directories(dir_ / "scenes");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the world below reads the folder.
        std::ofstream(dir_ / "scenes" / "Hints.json")
            << R"({"objects": [{"name": "Canvas", "scale": 0.013333333, "size": [1334, 750],
                   "children": [)" +
                   children + "]}]}";
        game = std::make_unique<testing_support::GameWorld>(dir_);
        game->load("Hints");
    }
    // The world goes first, so nothing still uses the folder when it is deleted. The error_code
    // overload keeps a failed removal from throwing out of a destructor.
    ~HintScene() {
        game.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::unique_ptr<testing_support::GameWorld> game;
    // The name must be in the scene, since the result is dereferenced unchecked. Tests also ask
    // for objects that are switched off, so the lookup has to find hidden ones too.
    engine::GameObject& obj(const std::string& name) { return *game->any(name); }
    // Null when the object carries no motion, which is how the tests tell that a helper has not
    // started or has finished.
    engine::Motion* motion(const std::string& name) { return obj(name).tryGet<engine::Motion>(); }

  private:
    // The process id keeps test processes running side by side apart, and the counter keeps scenes
    // within one process apart: for process 812 the folders end in 812-0, 812-1 and so on.
    static std::filesystem::path freshDir() {
        static int counter = 0;
        return std::filesystem::temp_directory_path() /
               ("jm-hints-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    }
    std::filesystem::path dir_;
};

// --- settings to request -------------------------------------------------------------------

struct RequestCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and hold only
    // letters, digits or underscores.
    std::string label;
    std::string component;  // the helper's entry in the scene file
    engine::MotionKind kind;
    engine::Vec3 target;
    // Also decides whether target.z is compared at all. When false, the z in the case's target is
    // only a filler.
    bool useTargetZ;
    bool local;
    engine::Ease ease;
    engine::LoopMode loop;
    // True where the scene says toTransform 1: the motion starts at the target and ends where the
    // object was.
    bool from;
    float duration, delay;
};

class HelperRequest : public ::testing::TestWithParam<RequestCase> {};

// Pastes the case's component into an object, runs one frame so that the helper can start, and
// compares the request left on its Motion field by field. Numbers are compared exactly because
// they should be passed on, not computed.
TEST_P(HelperRequest, CarriesEverySettingIntoTheMotion) {
    const RequestCase& c = GetParam();
    HintScene s(R"({"name": "thing", "position": [10, 20, 3], "components": [)" + c.component +
                "]}");
    s.game->frames(1);
    engine::Motion* m = s.motion("thing");
    // Stops the test here, as the next line dereferences the pointer.
    ASSERT_NE(m, nullptr);
    const engine::MotionRequest& r = m->request;
    EXPECT_EQ(r.kind, c.kind);
    EXPECT_EQ(r.target.x, c.target.x);
    EXPECT_EQ(r.target.y, c.target.y);
    // Move and scale requests leave depth out, so their z carries no promise. MoveEverything
    // stores a z of 9 in the scene while its case lists 0, and both are fine.
    if (c.useTargetZ) {
        EXPECT_EQ(r.target.z, c.target.z);
    }
    EXPECT_EQ(r.useTargetZ, c.useTargetZ);
    EXPECT_EQ(r.local, c.local);
    EXPECT_EQ(r.ease, c.ease);
    EXPECT_EQ(r.loop, c.loop);
    EXPECT_EQ(r.from, c.from);
    EXPECT_EQ(r.duration, c.duration);
    EXPECT_EQ(r.delay, c.delay);
}

using engine::Ease;
using engine::LoopMode;
using engine::MotionKind;
// Two cases for each helper: one with an empty entry, which pins the defaults (linear, no loop,
// one second, no delay), and one with its settings filled in, which pins how stored numbers map,
// such as EaseType 27 to easeOutBack and loopType 2 to PingPong. Only rotation is expected to use
// the target's z.
INSTANTIATE_TEST_SUITE_P(
    Helpers, HelperRequest,
    ::testing::Values(
        RequestCase{"MoveDefaults",
                    R"({"type": "TweenMoveHelper"})",
                    MotionKind::Position,
                    {0, 0, 0},
                    false,
                    false,
                    Ease::linear,
                    LoopMode::None,
                    false,
                    1,
                    0},
        RequestCase{"MoveEverything",
                    R"({"type": "TweenMoveHelper", "EndPoint": [5, -6, 9], "islocal": true,
                        "EaseType": 27, "loopType": 1, "toTransform": 1, "time": 2.5, "delay": 0.25})",
                    MotionKind::Position,
                    {5, -6, 0},
                    false,
                    true,
                    Ease::easeOutBack,
                    LoopMode::Loop,
                    true,
                    2.5f,
                    0.25f},
        RequestCase{"RotateDefaults",
                    R"({"type": "TweenRotateHelper"})",
                    MotionKind::Rotation,
                    {0, 0, 0},
                    true,
                    false,
                    Ease::linear,
                    LoopMode::None,
                    false,
                    1,
                    0},
        RequestCase{"RotateEverything",
                    R"({"type": "TweenRotateHelper", "EndingRotation": [10, 20, 30], "EaseType": 0,
                        "loopType": 2, "toTransform": 1, "time": 0.5, "delay": 1})",
                    MotionKind::Rotation,
                    {10, 20, 30},
                    true,
                    false,
                    Ease::easeInQuad,
                    LoopMode::PingPong,
                    true,
                    0.5f,
                    1},
        RequestCase{"ScaleDefaults",
                    R"({"type": "TweenScaleHelper"})",
                    MotionKind::Scale,
                    {0, 0, 0},
                    false,
                    false,
                    Ease::linear,
                    LoopMode::None,
                    false,
                    1,
                    0},
        RequestCase{"ScaleEverything",
                    R"({"type": "TweenScaleHelper", "EndPoint": [1.2, 0.8, 7], "EaseType": 32,
                        "loopType": 3, "time": 0.75})",
                    MotionKind::Scale,
                    {1.2f, 0.8f, 0},
                    false,
                    false,
                    Ease::punch,
                    LoopMode::ToAndFro,
                    false,
                    0.75f,
                    0}),
    [](const auto& helper) { return helper.param.label; });

// Numbers outside the known choices must not stop a hint. Each is logged, ease falls back to
// linear and loop to none, and the object still turns to 90, so a toTransform of 2 plays towards
// the target like the default.
TEST(HintHelpers, ABadStoredNumberIsReportedWithItsObjectAndStillPlays) {
    HintScene s(R"({"name": "wobbly", "components": [{"type": "TweenRotateHelper",
                   "EaseType": 40, "loopType": 9, "toTransform": 2, "EndingRotation": [0, 0, 90]}]})");
    s.game->frames(1);
    const auto& lines = s.game->log().lines();
    // Both the object's path and the setting must stand in the same log line, so a report that
    // fails to say which object is meant does not count.
    auto saw = [&](const std::string& text) {
        for (const auto& l : lines)
            if (l.find("Canvas/wobbly") != std::string::npos && l.find(text) != std::string::npos)
                return true;
        return false;
    };
    EXPECT_TRUE(saw("EaseType 40"));
    EXPECT_TRUE(saw("loopType 9"));
    EXPECT_TRUE(saw("toTransform 2"));
    ASSERT_NE(s.motion("wobbly"), nullptr);
    EXPECT_EQ(s.motion("wobbly")->request.ease, engine::Ease::linear);
    EXPECT_EQ(s.motion("wobbly")->request.loop, engine::LoopMode::None);
    s.game->seconds(1);
    EXPECT_NEAR(s.obj("wobbly").localRotation().z, 90, 1e-3);
}

// --- motions as they play ------------------------------------------------------------------

TEST(TweenMoveHelper, WithTheDefaultsGoesToTheWorldOriginInOneSecondAndStops) {
    // The start of 300, 150 pixels is world 4, 2. With linear ease, 30 of the 60 frames bring it
    // halfway, to 2, 1, and the next 30 to the origin.
    HintScene s(
        R"({"name": "mover", "position": [300, 150], "components": [{"type": "TweenMoveHelper"}]})");
    ASSERT_NEAR(s.obj("mover").position().x, 4, 1e-4);
    s.game->frames(30);
    EXPECT_NEAR(s.obj("mover").position().x, 2, 1e-3);
    EXPECT_NEAR(s.obj("mover").position().y, 1, 1e-3);
    s.game->frames(30);
    EXPECT_NEAR(s.obj("mover").position().x, 0, 1e-4);
    EXPECT_NEAR(s.obj("mover").position().y, 0, 1e-4);
    // The motion is taken off the object by the frame after it arrives, so this extra frame is
    // needed before looking for it.
    s.game->frames(1);
    EXPECT_EQ(s.motion("mover"), nullptr) << "loop none: nothing is left to switch on or off";
    EXPECT_THROW(hintMotionOf(s.obj("mover")), engine::MissingObject);
}

// Both targets ask for a depth of 9. Depth is compared exactly, since a value that is never
// written cannot pick up rounding, while x and y get a tolerance.
TEST(HintHelpers, MoveAndScaleNeverTouchDepthWhateverTheTargetSays) {
    HintScene s(R"({"name": "m", "position": [0, 0, 3], "scale": [1, 1, 2],
                    "components": [{"type": "TweenMoveHelper", "EndPoint": [1, 1, 9], "islocal": true}]},
                   {"name": "s", "position": [0, 0, 4], "scale": [1, 1, 2],
                    "components": [{"type": "TweenScaleHelper", "EndPoint": [2, 3, 9]}]})");
    s.game->seconds(1.1);
    EXPECT_EQ(s.obj("m").localPosition().z, 3);
    EXPECT_EQ(s.obj("m").localScale().z, 2);
    EXPECT_NEAR(s.obj("m").localPosition().x, 1, 1e-4);
    EXPECT_EQ(s.obj("s").localScale().z, 2);
    EXPECT_EQ(s.obj("s").localPosition().z, 4);
    EXPECT_NEAR(s.obj("s").localScale().y, 3, 1e-4);
}

// With playOnce set, two idle seconds, twice the default duration, must leave the object at world
// 1 (75 pixels). Only the button's click starts it, and the target of 3 is in world units because
// islocal is off.
TEST(TweenMoveHelper, PlayOnceWaitsUntilContentCallsPlayTween) {
    HintScene s(R"({"name": "shy", "position": [75, 0],
                    "components": [{"type": "TweenMoveHelper", "playOnce": true, "EndPoint": [3, 0]}]},
                   {"name": "go", "position": [-600, 300], "size": [80, 80], "image": {},
                    "button": {"onClick": {"target": "shy", "component": "TweenMoveHelper", "operation": "PlayTween"}}})");
    s.game->seconds(2);
    EXPECT_EQ(s.motion("shy"), nullptr);
    EXPECT_NEAR(s.obj("shy").position().x, 1, 1e-4);
    s.game->tap("go");
    s.game->seconds(1.1);
    EXPECT_NEAR(s.obj("shy").position().x, 3, 1e-4);
}

// The times add up from the load: at 0.4 s the delay still holds, at 1.0 s the first leg ends at
// 5, at 1.5 s it is back at -5, and at 1.75 s it is halfway again, at 0. The delay therefore
// counts once, not before each leg.
TEST(TweenRotateHelper, PingPongRocksBetweenWhereItStartsAndItsTarget) {
    HintScene s(R"({"name": "rock", "rotation": -5, "components": [{"type": "TweenRotateHelper",
                    "EndingRotation": [0, 0, 5], "loopType": 2, "time": 0.5, "delay": 0.5}]})");
    s.game->seconds(0.4);
    EXPECT_EQ(s.obj("rock").localRotation().z, -5) << "still waiting for its delay";
    s.game->seconds(0.6);
    EXPECT_NEAR(s.obj("rock").localRotation().z, 5, 1e-3);
    s.game->seconds(0.5);
    EXPECT_NEAR(s.obj("rock").localRotation().z, -5, 1e-3);
    s.game->seconds(0.25);
    EXPECT_NEAR(s.obj("rock").localRotation().z, 0, 1e-3);
}

TEST(TweenRotateHelper, FromStartsAtTheTargetAndComesBackToWhereItWas) {
    HintScene s(R"({"name": "spin", "rotation": 10, "components": [{"type": "TweenRotateHelper",
                    "EndingRotation": [0, 0, 100], "toTransform": 1}]})");
    // One frame of a one-second linear turn from 100 back to 10 covers 1.5 degrees, so the angle
    // is about 98.5. A motion that started from 10 would be nowhere near 95.
    s.game->frames(1);
    EXPECT_GT(s.obj("spin").localRotation().z, 95);
    s.game->seconds(1);
    EXPECT_NEAR(s.obj("spin").localRotation().z, 10, 1e-3);
}

// The button names an operation that exists but is not open to scene files. The load must refuse
// it with a message, so the test calls loadSceneNow itself and reads the text it returns.
TEST(TweenRotateHelper, ItsPlayTweenCannotBeBoundFromContent) {
    const std::string children =
        R"({"name": "r", "components": [{"type": "TweenRotateHelper"}]},
           {"name": "b", "image": {}, "button": {"onClick": {"target": "r", "component": "TweenRotateHelper", "operation": "PlayTween"}}})";
    auto dir =
        std::filesystem::temp_directory_path() / ("jm-hints-private-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "scenes");
    std::ofstream(dir / "scenes" / "Private.json")
        << R"({"objects": [{"name": "Canvas", "children": [)" + children + "]}]}";
    testing_support::GameWorld game(dir);
    const std::string error = game.world().loadSceneNow("Private");
    EXPECT_NE(error.find("not public"), std::string::npos) << error;
    std::filesystem::remove_all(dir);
}

TEST(HintHelpers, AHelperOnAHiddenObjectStartsWhenTheObjectIsFirstShown) {
    HintScene s(R"({"name": "later", "active": false, "scale": 1,
                    "components": [{"type": "TweenScaleHelper", "EndPoint": [2, 2], "time": 0.5}]})");
    // Twice the tween's duration: had the helper started while hidden, the scale would already
    // have changed.
    s.game->seconds(1);
    EXPECT_EQ(s.motion("later"), nullptr);
    EXPECT_EQ(s.obj("later").localScale().x, 1);
    s.obj("later").setActive(true);
    s.game->frames(1);
    ASSERT_NE(s.motion("later"), nullptr);
    s.game->seconds(0.5);
    EXPECT_NEAR(s.obj("later").localScale().x, 2, 1e-4);
}

// The button's operation ignores loopType 1. The first pass takes the object from world 2 to 4 in
// half a second, and the second aims at 4 again, so nothing is seen to move.
TEST(TweenMoveHelper, PlayTweenForOnceMakesOnePassThenASecondTowardsItsOwnWorldPlace) {
    // World coordinates (islocal off): the second pass aims at where the object already is.
    HintScene s(R"({"name": "hop", "position": [150, 75], "components": [{"type": "TweenMoveHelper",
                    "playOnce": true, "EndPoint": [4, 1], "loopType": 1, "time": 0.5}]},
                   {"name": "hopper", "position": [-600, 300], "size": [80, 80], "image": {},
                    "button": {"onClick": {"target": "hop", "component": "TweenMoveHelper", "operation": "PlayTweenForOnce"}}})");
    s.game->frames(1);
    // The two adjacent literals join into one name, "hopper", which is the button and not the
    // object that moves.
    s.game->tap(
        "hop"
        "per");
    // Just past the end of the first pass. A looping motion would have jumped back and be near
    // world 2 by now.
    s.game->seconds(0.6);
    EXPECT_NEAR(s.obj("hop").position().x, 4, 1e-3) << "one pass, no loop back to the start";
    EXPECT_NEAR(s.obj("hop").position().y, 1, 1e-3);
    s.game->seconds(1);
    EXPECT_NEAR(s.obj("hop").position().x, 4, 1e-3);
    EXPECT_EQ(s.motion("hop"), nullptr) << "both passes are over";
}

TEST(TweenMoveHelper, PlayTweenForOnceHandsTheWorldPlaceOverAsALocalTargetWhenLocal) {
    // Under the canvas a local 300 is a world 4: the second pass takes the 4 as a local target.
    HintScene s(R"({"name": "hop", "position": [150, 75], "components": [{"type": "TweenMoveHelper",
                    "playOnce": true, "islocal": true, "EndPoint": [300, 0], "time": 0.5}]},
                   {"name": "hopper", "position": [-600, 300], "size": [80, 80], "image": {},
                    "button": {"onClick": {"target": "hop", "component": "TweenMoveHelper", "operation": "PlayTweenForOnce"}}})");
    s.game->frames(1);
    s.game->tap("hopper");
    // The object turns back as soon as the first pass ends, so its end position alone would not
    // show that it ever got to 300. The largest x over the frames does.
    float furthest = 0;
    // Ninety frames are 1.5 seconds, enough for both half-second passes to finish.
    for (int i = 0; i < 90; ++i) {
        s.game->frames(1);
        furthest = std::max(furthest, s.obj("hop").localPosition().x);
    }
    EXPECT_NEAR(furthest, 300, 1e-2) << "the first pass reaches its local target";
    EXPECT_NEAR(s.obj("hop").localPosition().x, 4, 1e-3);
    EXPECT_NEAR(s.obj("hop").localPosition().y, 0, 1e-3);
    EXPECT_EQ(s.motion("hop"), nullptr);
}

}  // namespace hints_test
