/*
 * Bundles the juice scene's name, level, rule functions, guide moves, clip endings and component
 * registration into one SceneEntry, so the game's mechanisms can drive the scene through that
 * single value.
 */
#include "game/scenes/juice/entry.h"

#include "game/scenes/juice/components.h"
#include "game/scenes/juice/rules.h"
#include "game/state/stage_names.h"

namespace game {

SceneEntry juiceSceneEntry() {
    SceneEntry entry;
    entry.name = scenes::kJuicemaking;
    entry.level = scenes::kJuiceLevel;
    entry.drop = juiceDrop;
    entry.press = juicePress;
    entry.release = juiceRelease;
    entry.moves = guide::juiceMoves;
    entry.dropTargetOperations = juiceDropTargetOperations;
    entry.clipEndings = juiceClipEndings;
    entry.registerComponents = registerJuiceComponents;
    return entry;
}

}  // namespace game
