/*
 * Describes the selection scene to the shared mechanisms: its name and level, its drop, press and
 * release rules, the guide's moves and the function that registers its controller.
 */
#include "game/scenes/selection/entry.h"

#include "game/scenes/selection/components.h"
#include "game/scenes/selection/rules.h"
#include "game/state/stage_names.h"

namespace game {

SceneEntry selectionSceneEntry() {
    SceneEntry entry;
    entry.name = scenes::kSelectionScene;
    entry.level = scenes::kSelectionLevel;
    entry.drop = selectionDrop;
    entry.press = selectionPress;
    entry.release = selectionRelease;
    entry.moves = guide::selectionMoves;
    entry.registerComponents = registerSelectionComponents;
    return entry;
}

}  // namespace game
