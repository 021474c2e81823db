#include "app/picture_forecast.h"

#include "game/game_run.h"
#include "platform/scene/world.h"

namespace app {

namespace {

// The pictures `next` shows as it is built, then those it holds hidden, in draw order up to one
// canvas of area: enough for the panel a scene opens as it starts, not every variant a scene
// keeps hidden for later (on the juice scene that would be four times the memory and work of
// what it shows).
std::vector<engine::PictureUse> nextScenePictures(const engine::SceneLoader& loader,
                                                  const std::string& next) {
    std::vector<engine::PictureUse> out;
    if (next.empty()) return out;
    // A run of its own: what the next scene's components do as they wake stays out of this one.
    game::GameRun forecastRun({}, {}, {});
    engine::World& scratch = forecastRun.world();
    // A scene that cannot be built shows its error when it is really loaded, not here.
    if (!loader.load(scratch, next).empty()) return out;
    const std::size_t shown = engine::picturesShown(scratch).size();
    std::vector<engine::PictureUse> all = engine::picturesShownOrHidden(scratch);
    double hiddenArea = 0;
    const double budget =
        static_cast<double>(scratch.camera().canvasWidth) * scratch.camera().canvasHeight;
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (i >= shown) {
            hiddenArea += static_cast<double>(all[i].width) * all[i].height;
            if (hiddenArea > budget) break;
        }
        out.push_back(std::move(all[i]));
    }
    return out;
}

}  // namespace

std::vector<engine::PictureUse> picturesToExpect(const engine::SceneLoader& loader,
                                                 const AppConfig& config,
                                                 const std::string& playingScene) {
    std::vector<engine::PictureUse> out =
        nextScenePictures(loader, config.sceneAfter ? config.sceneAfter(playingScene) : "");
    // Made ahead in the order listed: the overlays' pictures last, since only a grown-up opens
    // those, so that a short scene never leaves the next one's unmade.
    if (config.overlayPictures)
        for (engine::PictureUse& p : config.overlayPictures()) out.push_back(std::move(p));
    return out;
}

}  // namespace app
