/*
 * Adds the selection scene's one component, its controller, to the engine's registry.
 */
#include "game/scenes/selection/components.h"

#include "game/scenes/selection/selection_scene.h"

namespace game {

void registerSelectionComponents(engine::ComponentRegistry& registry) {
    registry.add<SelectionScene>();
}

}  // namespace game
