/*
 * Builds the registry, then the loader and the world, and lends the world the run's two records,
 * which stay owned here; state changes flow back into the world's trace.
 */
#include "game/game_run.h"

#include "game/game_components.h"
#include "platform/engine/frame_order.h"

namespace game {

namespace {
engine::ComponentRegistry registryWith(const ComponentSet& components) {
    engine::ComponentRegistry registry = engine::ComponentRegistry::withEngineComponents();
    // An empty set adds nothing; calling it would throw.
    if (components) components(registry);
    return registry;
}
}  // namespace

ComponentSet GameRun::registerGameComponentsOnly() {
    return [](engine::ComponentRegistry& r) { registerGameComponents(r); };
}

// The loader is built from registry_, so registry_ must stay declared before it.
GameRun::GameRun(engine::Services services, engine::AssetPaths content,
                 const ComponentSet& components)
    : registry_(registryWith(components)),
      loader_(registry_, std::move(content)),
      world_(std::make_unique<engine::World>(services)) {
    engine::installFrameOrder(*world_);
    world_->setSceneSource(loader_.source());
    world_->lend(state_);
    world_->lend(kept_);
    state_.observer = [world = world_.get()](const char* field, const nlohmann::json& value) {
        world->trace({{"ev", "state"}, {"field", field}, {"value", value}});
    };
}

// The world goes first: its components may still read the state record as they go.
GameRun::~GameRun() {
    world_.reset();
    // The observer holds a bare pointer to the world just destroyed.
    state_.observer = nullptr;
}

}  // namespace game
