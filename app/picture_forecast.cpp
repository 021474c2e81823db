#include "app/picture_forecast.h"

#include "platform/scene/world.h"

namespace app {

std::vector<engine::PictureUse> picturesToExpect(const engine::SceneLoader& loader,
                                                 const AppConfig& config,
                                                 const std::string& playingScene) {
    std::vector<engine::PictureUse> out;
    if (config.overlayPictures) out = config.overlayPictures();
    const std::string next = config.sceneAfter ? config.sceneAfter(playingScene) : "";
    if (next.empty()) return out;
    engine::World scratch({});
    // A scene that cannot be built shows its error when it is really loaded, not here.
    if (!loader.load(scratch, next).empty()) return out;
    for (auto& use : engine::picturesShownOrHidden(scratch)) out.push_back(std::move(use));
    return out;
}

}  // namespace app
