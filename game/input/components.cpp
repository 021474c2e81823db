/*
 * Registers the drag component and the wobble that follows a missed drop.
 */
#include "game/input/components.h"

#include "game/input/drag.h"
#include "game/input/return_wobble.h"

namespace game {

void registerInputComponents(engine::ComponentRegistry& registry) {
    registry.add<Drag>();
    registry.add<ReturnWobble>();
}

}  // namespace game
