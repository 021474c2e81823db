// The one place that names every scene: their entries, in the order of play. Nothing else
// outside game/scenes/ includes a scene.
#include "game/flow/menu_entry.h"
#include "game/scenes/cutting/entry.h"
#include "game/scenes/juice/entry.h"
#include "game/scenes/selection/entry.h"
#include "game/scenes/topping/entry.h"
#include "game/state/scene_entry.h"

namespace game {

const std::vector<SceneEntry>& sceneEntries() {
    static const std::vector<SceneEntry> entries{menuSceneEntry(), selectionSceneEntry(),
                                                 cuttingSceneEntry(), juiceSceneEntry(),
                                                 toppingSceneEntry()};
    return entries;
}

}  // namespace game
