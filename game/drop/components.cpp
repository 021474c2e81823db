/*
 * Enters the drop target's type in the caller's component registry.
 */
#include "game/drop/handle_collision.h"
#include "game/game_components.h"

namespace game {

void registerDropComponents(engine::ComponentRegistry& registry) {
    registry.add<HandleCollision>();
}

}  // namespace game
