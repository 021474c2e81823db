#include "game/drop/handle_collision.h"

namespace game {

// The juice scene's jug and glass rules are not in yet: nothing happens on a contact.
void DropRules::juice(HandleCollision&, engine::GameObject&) {}
void HandleCollision::CheckJugblander1() {}
void HandleCollision::CheckParticles() {}

}  // namespace game
