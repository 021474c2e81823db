#pragma once
// One run of the game: its state record, the components its scene files may name, the loader
// and the world they make, put together in one place for the executable and for the tests.
#include <functional>
#include <memory>

#include "game/state/general_script.h"
#include "game/state/kept_controllers.h"
#include "platform/content/component_registry.h"
#include "platform/content/scene_loader.h"
#include "platform/device/asset_paths.h"
#include "platform/scene/world.h"

namespace game {

using ComponentSet = std::function<void(engine::ComponentRegistry&)>;

class GameRun {
  public:
    // `components` adds the classes beside the engine's own (by default the game's); every
    // change of the state record is traced as a "state" event of the world.
    GameRun(engine::Services services, engine::AssetPaths content,
            const ComponentSet& components = registerGameComponentsOnly());
    ~GameRun();
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    engine::World& world() { return *world_; }
    const engine::World& world() const { return *world_; }
    GeneralScript& state() { return state_; }
    const engine::SceneLoader& loader() const { return loader_; }

    static ComponentSet registerGameComponentsOnly();

  private:
    GeneralScript state_;
    KeptControllers kept_;
    engine::ComponentRegistry registry_;
    engine::SceneLoader loader_;
    std::unique_ptr<engine::World> world_;
};

}  // namespace game
