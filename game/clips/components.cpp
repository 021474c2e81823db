/*
 * Lets scene files name the component that clips call when they end.
 */
#include "game/clips/components.h"

#include "game/clips/handle_animation.h"

namespace game {

void registerClipComponents(engine::ComponentRegistry& registry) {
    registry.add<HandleAnimation>();
}

}  // namespace game
