/*
 * Gathers the cutting scene's name, level and rule functions into one record, returned by value.
 */
#include "game/scenes/cutting/entry.h"

#include "game/scenes/cutting/components.h"
#include "game/scenes/cutting/rules.h"
#include "game/state/stage_names.h"

namespace game {

SceneEntry cuttingSceneEntry() {
    SceneEntry entry;
    entry.name = scenes::kCuttingScene;
    entry.level = scenes::kCuttingLevel;
    // The rules from here on are assigned, not called; nothing runs until they are invoked through
    // the entry.
    entry.drop = cuttingDrop;
    entry.press = cuttingPress;
    entry.release = cuttingRelease;
    entry.moves = guide::cuttingMoves;
    entry.clipEndings = cuttingClipEndings;
    entry.registerComponents = registerCuttingComponents;
    return entry;
}

}  // namespace game
