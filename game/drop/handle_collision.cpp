#include "game/drop/handle_collision.h"

#include "game/state/general_script.h"

namespace game {

void HandleCollision::reflect(engine::Reflector& r) {
    r.op("CheckJugblander1", this, &HandleCollision::CheckJugblander1, engine::Visibility::Private);
    r.op("CheckParticles", this, &HandleCollision::CheckParticles, engine::Visibility::Private);
}

// The stage decides which rules apply; the target's own name never does.
void HandleCollision::OnTriggerEnter(engine::GameObject& other) {
    if (gameState(world()).level == "SelectionScene") DropRules::selection(*this, other);
    if (gameState(world()).level == "CuttingScene") DropRules::cutting(*this, other);
    if (gameState(world()).level == "juicemaking") DropRules::juice(*this, other);
}

}  // namespace game
