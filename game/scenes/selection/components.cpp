/*
 * Makes SelectionScene available to the engine by adding it to the registry.
 */
#include "game/game_components.h"
#include "game/scenes/selection/selection_scene.h"

namespace game {

void registerSelectionComponents(engine::ComponentRegistry& registry) {
    registry.add<SelectionScene>();
}

}  // namespace game
