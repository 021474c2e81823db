/*
 * Adds the juice scene's component type to the registry passed in.
 */
#include "game/scenes/juice/components.h"

#include "game/scenes/juice/juicemaking.h"

namespace game {

void registerJuiceComponents(engine::ComponentRegistry& registry) {
    registry.add<Juicemaking>();
}

}  // namespace game
