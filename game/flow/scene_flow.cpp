/*
 * Finds the next scene by its place in a fixed list, and marks the music as kept before it loads a
 * scene.
 */
#include "game/flow/scene_flow.h"

#include <iterator>

namespace game::scenes {

std::string sceneAfter(const std::string& scene) {
    static constexpr const char* kOrder[] = {kSplash,       kMainMenu,    kSelectionScene,
                                             kCuttingScene, kJuicemaking, kTopping};
    // Topping, at index 5 of 6, has no successor, so the menu follows it.
    for (std::size_t i = 0; i < std::size(kOrder); ++i)
        if (scene == kOrder[i]) return i + 1 < std::size(kOrder) ? kOrder[i + 1] : kMainMenu;
    return "";
}

void keepMusicThenLoad(const engine::Component& from, const std::string& scene) {
    from.keepAcrossScenes(from.find("bgsound"));
    from.loadScene(scene);
}

}  // namespace game::scenes
