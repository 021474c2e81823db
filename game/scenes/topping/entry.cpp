/*
 * Describes the topping scene by name, moves and components only; it sets no drop, press or
 * release rule.
 */
#include "game/scenes/topping/entry.h"

#include "game/scenes/topping/components.h"
#include "game/scenes/topping/rules.h"
#include "game/state/stage_names.h"

namespace game {

SceneEntry toppingSceneEntry() {
    SceneEntry entry;
    entry.name = scenes::kTopping;
    entry.moves = guide::toppingMoves;
    entry.registerComponents = registerToppingComponents;
    return entry;
}

}  // namespace game
