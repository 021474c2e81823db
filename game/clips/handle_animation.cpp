/*
 * Gathers the clip-ending operations from every scene's entry, whichever scene is playing.
 */
#include "game/clips/handle_animation.h"

#include "game/state/scene_entry.h"

namespace game {

void HandleAnimation::reflect(engine::Reflector& r) {
    r.field("knife", knife);
    // The hook is optional, so an entry without one adds nothing.
    for (const SceneEntry& scene : sceneEntries())
        if (scene.clipEndings) scene.clipEndings(*this, r);
}

}  // namespace game
