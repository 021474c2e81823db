#include "game/game_components.h"

namespace game {

// Nothing of this part of the game is registered yet.
void registerJuiceComponents(engine::ComponentRegistry&) {}

}  // namespace game
