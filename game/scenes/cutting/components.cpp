#include "game/game_components.h"
#include "game/scenes/cutting/handle_animation.h"

namespace game {

void registerCuttingComponents(engine::ComponentRegistry& registry) {
    registry.add<HandleAnimation>();
}

}  // namespace game
