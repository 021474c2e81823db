#include "game/flow/scene_flow.h"

namespace game::scenes {

void keepMusicThenLoad(const engine::Component& from, const std::string& scene) {
    from.keepAcrossScenes(from.find("bgsound"));
    from.loadScene(scene);
}

}  // namespace game::scenes
