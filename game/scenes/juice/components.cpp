/*
 * Enters the juice scene's controller in the component registry passed in.
 */
#include "game/game_components.h"
#include "game/scenes/juice/juicemaking.h"

namespace game {

void registerJuiceComponents(engine::ComponentRegistry& registry) {
    registry.add<Juicemaking>();
}

}  // namespace game
