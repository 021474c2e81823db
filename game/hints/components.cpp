/*
 * Adds the three hint motion helpers to the registry passed in, one call for each component type.
 */
#include "game/hints/components.h"

#include "game/hints/tween_move_helper.h"
#include "game/hints/tween_rotate_helper.h"
#include "game/hints/tween_scale_helper.h"

namespace game {

void registerHintComponents(engine::ComponentRegistry& registry) {
    registry.add<TweenMoveHelper>();
    registry.add<TweenRotateHelper>();
    registry.add<TweenScaleHelper>();
}

}  // namespace game
