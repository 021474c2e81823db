// The order the window prepares pictures in is the order a child meets the scenes: a robot
// round through the real game loads each scene after the one the order names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/game_app.h"
#include "app/runner/picture_forecast.h"
#include "app/runner/runner.h"
#include "game/flow/scene_flow.h"
#include "platform/audio/silent_audio.h"
#include "platform/backend/backend.h"
#include "platform/content/component_registry.h"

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

// The main menu's start shows the grown-ups' panel to a new player on its second frame; its
// card was hidden when the scene was built, and is still made ahead, at the size it is drawn.
TEST(SceneOrder, TheForecastFromTheSplashHoldsThePicturesTheMenuShowsOnlyOnceStarted) {
    const app::AppConfig config = app::gameConfig();
    auto registry = engine::ComponentRegistry::withEngineComponents();
    config.registerComponents(registry);
    const engine::SceneLoader loader(registry, engine::AssetPaths{{JM_SOURCE_CONTENT_DIR}});
    const auto forecast = app::PictureForecast(loader, config).picturesToExpect("Splash");
    // Sizes as the window rounds them to output pixels.
    const auto has = [&](const std::string& picture, long width, long height) {
        return std::any_of(forecast.begin(), forecast.end(), [&](const engine::PictureUse& f) {
            return f.picture == picture && std::lround(f.width) == width &&
                   std::lround(f.height) == height;
        });
    };
    EXPECT_TRUE(has("pictures/kitchen_background.svg", 1334, 750)) << "shown as it is built";
    EXPECT_TRUE(has("pictures/privacy_panel.svg", 900, 560)) << "hidden as it is built";
    // Made ahead in this order: the menu's own pictures before the grown-ups' card, which
    // waits for a grown-up's tap.
    const auto at = [&](const std::string& picture) {
        return std::find_if(forecast.begin(), forecast.end(),
                            [&](const engine::PictureUse& f) { return f.picture == picture; }) -
               forecast.begin();
    };
    EXPECT_LT(at("pictures/privacy_panel.svg"), at("pictures/corner_card.svg"));
    EXPECT_LT(at("pictures/corner_card.svg"), static_cast<long>(forecast.size()));
}

// The splash works out the round's forecasts one a frame; each is what a forecast made on the
// spot says, so the scenes where a child plays only read them.
TEST(SceneOrder, TheRoundsForecastsAreWorkedOutAheadOnceAndAsMadeOnTheSpot) {
    const app::AppConfig config = app::gameConfig();
    auto registry = engine::ComponentRegistry::withEngineComponents();
    config.registerComponents(registry);
    const engine::SceneLoader loader(registry, engine::AssetPaths{{JM_SOURCE_CONTENT_DIR}});
    app::PictureForecast forecast(loader, config);
    int worked = 0;
    while (forecast.workOutOneAhead("Splash") && worked < 100) ++worked;
    EXPECT_EQ(worked, 5) << "the menu and the round's four scenes, then nothing more";
    const auto key = [](const std::vector<engine::PictureUse>& list) {
        std::vector<std::string> out;
        for (const auto& p : list)
            out.push_back(p.picture + " " + std::to_string(std::lround(p.width)) + "x" +
                          std::to_string(std::lround(p.height)));
        return out;
    };
    for (const char* scene :
         {"Splash", "MainMenu", "SelectionScene", "CuttingScene", "Juicemaking", "Topping"}) {
        const auto kept = key(forecast.picturesToExpect(scene));
        EXPECT_FALSE(kept.empty()) << scene;
        const auto onTheSpot = app::PictureForecast(loader, config).picturesToExpect(scene);
        EXPECT_EQ(kept, key(onTheSpot)) << scene;
    }
}

}  // namespace

namespace {

// A window with nothing on it: the frames are shown, so the run prepares pictures as a real
// window's would.
class BlankWindow : public engine::Backend {
  public:
    bool pollEvents(std::vector<engine::PointerEvent>&) override { return true; }
    void present(const engine::DrawList& frame) override { last = frame; }
    engine::AudioDevice& audio() override { return speaker_; }
    void readAhead(const std::vector<std::string>& pictures) override {
        readAheadLists.push_back(pictures);
    }
    void expectTexts(const std::vector<engine::DrawCommand>& texts) override {
        for (const engine::DrawCommand& t : texts) expectedTexts.insert(t.text);
    }

    engine::DrawList last;
    std::vector<std::vector<std::string>> readAheadLists;
    std::set<std::string> expectedTexts;

  private:
    engine::SilentAudio speaker_;
};

}  // namespace

// The walk along the round's scenes belongs in the splash, where no child plays: once the menu
// is up, a frame only asks what follows the scene playing. The splash then has the pictures of
// the scenes after the menu read, once, in the order the round comes to them; and the texts of
// the menu's first frame were named to the window before it came.
TEST(SceneOrder, TheSplashAloneWalksTheRoundForItsForecasts) {
    const auto prefs = std::filesystem::temp_directory_path() /
                       ("jm-forecast-walk-" + std::to_string(::getpid()) + ".json");
    app::AppConfig config = app::gameConfig();
    app::AppRun* running = nullptr;
    std::map<std::string, std::set<std::string>> askedWhilePlaying;
    config.sceneAfter = [&, next = config.sceneAfter](const std::string& scene) {
        askedWhilePlaying[running->world()->sceneName()].insert(scene);
        return next(scene);
    };
    app::PlatformSeams seams;
    BlankWindow* window = nullptr;
    seams.makeBackend = [&](const app::Options&, const engine::AssetPaths&, engine::Log&) {
        auto made = std::make_unique<BlankWindow>();
        window = made.get();
        return made;
    };
    app::AppRun run({"--prefs", prefs.string(), "--mute"}, config, seams);
    running = &run;
    ASSERT_FALSE(run.start());
    std::size_t readAheadInTheSplash = 0;
    std::set<std::string> textsExpectedInTheSplash;
    for (int frame = 0; frame < 60 * 10 && run.world()->sceneName() != "MainMenu"; ++frame) {
        readAheadInTheSplash = window->readAheadLists.size();
        textsExpectedInTheSplash = window->expectedTexts;
        ASSERT_FALSE(run.frame(1.0 / 60));
    }
    ASSERT_FALSE(run.frame(1.0 / 60));  // the menu's first frame, its start steps run
    std::set<std::string> menuTexts;
    for (const engine::DrawCommand& c : window->last.commands)
        if (c.kind == engine::DrawCommand::Kind::Text) menuTexts.insert(c.text);
    for (int frame = 0; frame < 60; ++frame) ASSERT_FALSE(run.frame(1.0 / 60));
    std::filesystem::remove(prefs);

    ASSERT_EQ(run.world()->sceneName(), "MainMenu");
    const std::set<std::string> round{"Splash",       "MainMenu",    "SelectionScene",
                                      "CuttingScene", "Juicemaking", "Topping"};
    EXPECT_EQ(askedWhilePlaying["Splash"], round);
    EXPECT_EQ(askedWhilePlaying["MainMenu"], std::set<std::string>{"MainMenu"});
    EXPECT_FALSE(menuTexts.empty());
    for (const std::string& text : menuTexts)
        EXPECT_TRUE(textsExpectedInTheSplash.contains(text)) << text;

    ASSERT_EQ(window->readAheadLists.size(), 1u);
    EXPECT_EQ(readAheadInTheSplash, 1u);
    const std::vector<std::string>& read = window->readAheadLists[0];
    const auto at = [&](const std::string& picture) {
        return std::find(read.begin(), read.end(), picture) - read.begin();
    };
    const long count = static_cast<long>(read.size());
    EXPECT_LT(at("pictures/selection/table.svg"), at("pictures/fruit/cutting_board.svg"));
    EXPECT_LT(at("pictures/fruit/cutting_board.svg"), count);
    EXPECT_EQ(std::set<std::string>(read.begin(), read.end()).size(), read.size())
        << "each picture once";
}
