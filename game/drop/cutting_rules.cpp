#include "game/drop/handle_collision.h"

namespace game {

// The cutting scene's drop rules are not in yet: nothing happens on a contact.
void DropRules::cutting(HandleCollision&, engine::GameObject&) {}

}  // namespace game
