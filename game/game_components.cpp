/*
 * Fills one registry from each folder's own registration function, then from the scene entries, so
 * a new component is added in its folder or entry and not here.
 */
#include "game/game_components.h"

#include "game/ads/components.h"
#include "game/clips/components.h"
#include "game/drop/components.h"
#include "game/flow/components.h"
#include "game/hints/components.h"
#include "game/input/components.h"
#include "game/state/scene_entry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerAdsComponents(registry);
    registerInputComponents(registry);
    registerHintComponents(registry);
    registerDropComponents(registry);
    registerClipComponents(registry);
    // A scene brings its own classes through its entry; one that sets no hook, like the main
    // menu's, is passed over.
    for (const SceneEntry& scene : sceneEntries())
        if (scene.registerComponents) scene.registerComponents(registry);
}

}  // namespace game
