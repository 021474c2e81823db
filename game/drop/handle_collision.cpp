#include "game/drop/handle_collision.h"

#include "game/state/general_script.h"
#include "game/state/scene_entry.h"

namespace game {

void HandleCollision::reflect(engine::Reflector& r) {
    for (const SceneEntry& scene : sceneEntries())
        if (scene.dropTargetOperations) scene.dropTargetOperations(*this, r);
}

// The stage decides which rules apply; the target's own name never does.
void HandleCollision::OnTriggerEnter(engine::GameObject& other) {
    const SceneEntry* scene = sceneAtLevel(gameState(world()).level);
    if (scene && scene->drop) scene->drop(*this, other);
}

}  // namespace game
