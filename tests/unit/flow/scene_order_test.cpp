// The order the window prepares pictures in is the order a child meets the scenes: a robot
// round through the real game loads each scene after the one the order names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/game_app.h"
#include "app/runner.h"
#include "game/flow/scene_flow.h"

namespace {

TEST(SceneOrder, EverySceneOfTwoRobotRoundsIsTheOneTheOrderNamesAfterTheLast) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("jm-scene-order-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto trace = dir / "trace.jsonl";
    ASSERT_EQ(app::runApp({"--headless", "--autoplay", "--rounds", "2", "--random", "3", "--prefs",
                           (dir / "prefs.json").string(), "--trace", trace.string()},
                          app::gameConfig()),
              app::kOk);
    std::vector<std::string> scenes;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto event = nlohmann::json::parse(line);
        if (event.value("ev", "") == "scene") scenes.push_back(event["name"]);
    }
    ASSERT_GE(scenes.size(), 11u) << "splash, then five scenes a round and the menu again";
    for (std::size_t i = 1; i < scenes.size(); ++i)
        EXPECT_EQ(scenes[i], game::scenes::sceneAfter(scenes[i - 1])) << "scene " << i;
    EXPECT_EQ(game::scenes::sceneAfter("NoSuchScene"), "");
    std::filesystem::remove_all(dir);
}

}  // namespace
