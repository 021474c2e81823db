#pragma once
// A game world with our local ad layer installed behind the advertising seams, stepped the way
// the executable steps it: the layer hears each frame's pointer first, then the world runs.
// Extra scenes given by text are written to a folder searched before the game's content.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/installed_ads.h"
#include "platform/ads/local_ad_network.h"
#include "platform/ads/local_ads.h"
#include "platform/input/pointer_router.h"
#include "tests/support/game_world.h"

namespace ads_test {

using Scenes = std::map<std::string, std::string>;

inline std::filesystem::path writeScenes(const Scenes& scenes) {
    static int counter = 0;
    auto dir = std::filesystem::temp_directory_path() /
               ("jm-adtest-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir / "scenes");
    for (const auto& [name, text] : scenes)
        std::ofstream(dir / "scenes" / (name + ".json")) << text;
    return dir;
}

class AdTestWorld {
    std::filesystem::path extra_;  // first, so the folder exists before the world looks into it

  public:
    explicit AdTestWorld(const Scenes& extraScenes = {},
                         engine::LocalMobileAds::Settings settings = {})
        : extra_(writeScenes(extraScenes)), game(extra_), settings_(settings) {
        freshAdLayer();
    }
    ~AdTestWorld() {
        installed_.reset();
        std::error_code ec;
        std::filesystem::remove_all(extra_, ec);
    }

    testing_support::GameWorld game;
    engine::LocalMobileAds& ads() { return *ads_; }
    engine::LocalAdNetwork& network() { return *network_; }
    engine::World& world() { return game.world(); }

    void load(const std::string& scene) { game.load(scene); }
    void frames(int n, std::vector<engine::PointerEvent> first = {}) {
        for (int i = 0; i < n; ++i) {
            std::vector<engine::PointerEvent> events =
                i == 0 ? first : std::vector<engine::PointerEvent>{};
            ads_->beforeFrame(world().time(), events);
            engine::stepWithPointer(world(), 1.0 / 60.0, events);
        }
    }
    void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }
    void tapAt(engine::Vec2 at) {
        frames(1, {{engine::PointerEvent::Type::Down, at.x, at.y}});
        frames(1, {{engine::PointerEvent::Type::Up, at.x, at.y}});
    }
    void tap(const std::string& name) { tapAt(game.screenPointOf(name)); }

    // A new start of the application on the same device: a new world on the same store file
    // and a fresh ad layer, as the process would have after a restart.
    void laterRun() {
        installed_.reset();
        game.reopenStore();
        freshAdLayer();
    }

    // The advertising trace lines with this `what`, oldest first.
    std::vector<engine::TraceEvent> ad(const std::string& what) const {
        std::vector<engine::TraceEvent> out;
        for (const auto& e : game.eventsOf("ad"))
            if (e.value("what", "") == what) out.push_back(e);
        return out;
    }
    bool logged(const std::string& line) const {
        for (const auto& l : const_cast<testing_support::GameWorld&>(game).log().lines())
            if (l == line) return true;
        return false;
    }

  private:
    void freshAdLayer() {
        auto trace = [this](nlohmann::ordered_json line) { game.world().trace(std::move(line)); };
        network_.reset();
        ads_.reset();
        ads_ = std::make_unique<engine::LocalMobileAds>(game.reachability(), trace, settings_);
        network_ = std::make_unique<engine::LocalAdNetwork>(trace);
        installed_ =
            std::make_unique<engine::ScopedAdSdks>(engine::AdSdks{ads_.get(), network_.get()});
    }

    engine::LocalMobileAds::Settings settings_;
    std::unique_ptr<engine::LocalMobileAds> ads_;
    std::unique_ptr<engine::LocalAdNetwork> network_;
    std::unique_ptr<engine::ScopedAdSdks> installed_;
};

}  // namespace ads_test
