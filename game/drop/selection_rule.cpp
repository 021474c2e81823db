#include "game/drop/handle_collision.h"

namespace game {

// The selection scene's bowl rule is not in yet: a piece entering a bowl target does nothing.
void DropRules::selection(HandleCollision&, engine::GameObject&) {}

}  // namespace game
