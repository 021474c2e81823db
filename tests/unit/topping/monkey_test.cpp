// The monkey in the topping scene: from one seed the same gestures every time, and random
// pressing is enough to decorate, drink and get back to the main menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "app/game_app.h"
#include "app/monkey/monkey_driver.h"
#include "game/state/general_script.h"
#include "platform/input/pointer_router.h"
#include "tests/support/game_world.h"

namespace {

using testing_support::GameWorld;

std::filesystem::path bareMenu() {
    return testing_support::standInScene("MainMenu");
}

struct MonkeyRun {
    std::vector<std::string> gestures;
    double menuAt = -1;  // game time at which the main menu came, -1: never
};

MonkeyRun playTopping(unsigned seed, double seconds) {
    GameWorld gw{bareMenu()};
    gw.state().selecteditem = "grapes";
    gw.state().glass = "glass4";
    gw.load("Topping");
    app::monkey::MonkeyDriver monkey(seed);
    MonkeyRun run;
    while (gw.world().time() < seconds && run.menuAt < 0) {
        engine::stepWithPointer(gw.world(), 1.0 / 60.0, monkey.nextFrame(gw.world()));
        if (gw.world().sceneName() == "MainMenu") run.menuAt = gw.world().time();
    }
    for (const auto& e : gw.eventsOf("monkey")) run.gestures.push_back(e.dump());
    return run;
}

TEST(Monkey, TheSameSeedPlaysTheSameGame) {
    const MonkeyRun a = playTopping(11, 40);
    const MonkeyRun b = playTopping(11, 40);
    ASSERT_FALSE(a.gestures.empty());
    EXPECT_EQ(a.gestures, b.gestures);
    EXPECT_NE(a.gestures, playTopping(12, 40).gestures);
}

TEST(Monkey, RandomPressingFinishesTheDrinkAndReachesTheMainMenu) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(seed);
        EXPECT_GT(playTopping(seed, 300).menuAt, 0);
    }
}

}  // namespace

namespace {

// For the monkey the time limit is the finish line; any other run that hits it has run out.
TEST(MonkeyRun, ReachingTheTimeLimitIsSuccessForTheMonkeyOnly) {
    // Tests run side by side in several processes: each keeps its own store.
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-monkey-run-prefs-" + std::to_string(::getpid()) + ".json");
    const std::vector<std::string> common{"--headless", "--scene",      "Topping",
                                          "--set",      "glass=glass1", "--max-seconds",
                                          "30",         "--prefs",      prefs.string()};
    std::vector<std::string> monkey = common, idle = common;
    monkey.insert(monkey.end(), {"--monkey", "5"});
    EXPECT_EQ(app::runApp(monkey, app::gameConfig()), app::kOk);
    EXPECT_EQ(app::runApp(idle, app::gameConfig()), app::kTimeLimit);
    std::filesystem::remove(prefs);
}

}  // namespace
