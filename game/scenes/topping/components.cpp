/*
 * Adds the topping scene's controller and the glass's drinking component to the engine's registry.
 */
#include "game/scenes/topping/components.h"

#include "game/scenes/topping/handle_drink.h"
#include "game/scenes/topping/topping.h"

namespace game {

void registerToppingComponents(engine::ComponentRegistry& registry) {
    registry.add<Topping>();
    registry.add<HandleDrink>();
}

}  // namespace game
