/*
 * Adds the drag component to the registry it is given.
 */
#include "game/game_components.h"
#include "game/input/drag.h"

namespace game {

void registerInputComponents(engine::ComponentRegistry& registry) {
    registry.add<Drag>();
}

}  // namespace game
