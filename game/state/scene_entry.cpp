/*
 * Finds a scene's entry by level or by name; the first match wins.
 */
#include "game/state/scene_entry.h"

namespace game {

const SceneEntry* sceneAtLevel(const std::optional<std::string>& level) {
    if (!level) return nullptr;
    // Entries without a level are skipped, so an empty level string finds none.
    for (const SceneEntry& entry : sceneEntries())
        if (!entry.level.empty() && entry.level == *level) return &entry;
    return nullptr;
}

const SceneEntry* sceneNamed(std::string_view name) {
    for (const SceneEntry& entry : sceneEntries())
        if (entry.name == name) return &entry;
    return nullptr;
}

}  // namespace game
