/*
 * Puts the one drop-target component within reach of scene files.
 */
#include "game/drop/components.h"

#include "game/drop/handle_collision.h"

namespace game {

void registerDropComponents(engine::ComponentRegistry& registry) {
    registry.add<HandleCollision>();
}

}  // namespace game
