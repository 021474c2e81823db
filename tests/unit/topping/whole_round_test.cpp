// Whole rounds from the splash scene back to the main menu, played by the robot through the
// pointer, in one process: every fruit, blender, glass, topping and straw at least once, and
// twenty random rounds in a row, with one music object that never plays twice and one ad
// manager.
#include <gtest/gtest.h>

#include "app/robot/robot_driver.h"
#include "platform/audio/audio_source.h"
#include "platform/input/pointer_router.h"
#include "tests/support/game_world.h"

namespace {

using app::Driver;
using app::robot::Choices;
using app::robot::RobotDriver;
using testing_support::GameWorld;

struct Watch {
    int mostMusicObjects = 0;
    int mostMusicPlaying = 0;
    int fewestAdManagers = 1 << 30, mostAdManagers = 0;
};

// Plays until the robot is done or stuck, or the time is up; looks at the kept objects
// after every frame.
void play(GameWorld& gw, RobotDriver& robot, double seconds, Watch& watch) {
    engine::World& w = gw.world();
    const double until = w.time() + seconds;
    while (w.time() < until) {
        auto events = robot.nextFrame(w);
        if (robot.state() != Driver::State::Running) return;
        engine::stepWithPointer(w, 1.0 / 60.0, events);
        int music = 0, playing = 0, ads = 0;
        w.forEachObject([&](engine::GameObject& o) {
            if (o.removed()) return;
            if (o.name() == "bgsound") {
                ++music;
                if (auto* s = o.tryGet<engine::AudioSource>(); s && s->isPlaying()) ++playing;
            }
            if (o.findComponent("AdsManager")) ++ads;
        });
        watch.mostMusicObjects = std::max(watch.mostMusicObjects, music);
        watch.mostMusicPlaying = std::max(watch.mostMusicPlaying, playing);
        watch.fewestAdManagers = std::min(watch.fewestAdManagers, ads);
        watch.mostAdManagers = std::max(watch.mostAdManagers, ads);
    }
}

// The music starts once; after that only the blender stops it and starts it again.
void expectMusicNeverRestartedByALoad(const GameWorld& gw) {
    int plays = 0, stops = 0;
    for (const auto& e : gw.eventsOf("sound")) {
        if (e["object"] != "bgsound") continue;
        if (e["action"] == "play") ++plays;
        if (e["action"] == "stop") ++stops;
    }
    EXPECT_EQ(plays, 1 + stops);
}

void expectOneOfEach(const Watch& watch) {
    EXPECT_EQ(watch.mostMusicObjects, 1);
    EXPECT_EQ(watch.mostMusicPlaying, 1);
    EXPECT_EQ(watch.fewestAdManagers, 1);
    EXPECT_EQ(watch.mostAdManagers, 1);
}

TEST(WholeRound, EveryFruitBlenderGlassToppingAndStrawFromTheSplashBackToTheMenu) {
    const char* fruits[] = {"stawberry", "cherry", "banana", "mango", "grapes", "mulberry"};
    GameWorld gw;
    gw.load("Splash");
    Watch watch;
    for (int round = 0; round < 10; ++round) {
        Choices c;
        c.fruit = fruits[round % 6];
        c.blender = round % 3 + 1;
        c.glass = round % 4 + 1;
        c.topping =
            round < 5 ? "biscuit" + std::to_string(round + 1) : "cream" + std::to_string(round - 4);
        c.straw = round % 5 + 1;
        SCOPED_TRACE("round " + std::to_string(round + 1) + ": " + c.fruit + ", blender " +
                     std::to_string(c.blender) + ", glass " + std::to_string(c.glass) + ", " +
                     c.topping + ", straw " + std::to_string(c.straw));
        RobotDriver robot(app::robot::allPlanners(), c, 1, std::nullopt);
        play(gw, robot, 240, watch);
        ASSERT_EQ(robot.state(), Driver::State::Done) << robot.summary();
        ASSERT_EQ(robot.roundsDone(), 1) << robot.summary();
        EXPECT_EQ(gw.world().sceneName(), "MainMenu");
    }
    expectOneOfEach(watch);
    expectMusicNeverRestartedByALoad(gw);
    // Every drag of the rounds landed where it was meant to (the knife and the cap go back
    // to their places after landing): not one sounded like a miss.
    for (const auto& e : gw.eventsOf("sound"))
        EXPECT_NE(e.value("clip", ""), "sounds/slip_back.wav") << e;
}

TEST(WholeRound, TwentyRandomRoundsInARow) {
    GameWorld gw;
    gw.load("Splash");
    Watch watch;
    RobotDriver robot(app::robot::allPlanners(), Choices{}, 20, 2024u);
    play(gw, robot, 20 * 240, watch);
    ASSERT_EQ(robot.state(), Driver::State::Done) << robot.summary();
    EXPECT_EQ(robot.roundsDone(), 20);
    expectOneOfEach(watch);
    expectMusicNeverRestartedByALoad(gw);
    int rounds = 0;
    for (const auto& e : gw.eventsOf("robot"))
        if (e["action"] == "round_complete") ++rounds;
    EXPECT_EQ(rounds, 20);
}

}  // namespace
