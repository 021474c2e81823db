#include "app/runner/picture_forecast.h"

#include <set>

#include "game/game_run.h"
#include "platform/scene/world.h"

namespace app {

namespace {

// What `next` shows as it is built: its pictures, then those it holds hidden, in draw order up to
// one canvas of area (enough for the panel a scene opens as it starts, not every variant a scene
// keeps hidden for later: on the juice scene that would be four times the memory and work of what
// it shows), and the texts of its first frame.
PictureForecast::Forecast builtSceneForecast(const engine::SceneLoader& loader,
                                             const std::string& next) {
    PictureForecast::Forecast out;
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
        out.pictures.push_back(std::move(all[i]));
    }
    out.texts = engine::textsShownOrHidden(scratch);
    return out;
}

}  // namespace

std::string PictureForecast::after(const std::string& scene) const {
    return config_.sceneAfter ? config_.sceneAfter(scene) : "";
}

const PictureForecast::Forecast& PictureForecast::forecastOf(const std::string& scene) {
    auto found = known_.find(scene);
    if (found == known_.end())
        found =
            known_.emplace(scene, scene.empty() ? Forecast{} : builtSceneForecast(loader_, scene))
                .first;
    return found->second;
}

std::vector<engine::PictureUse> PictureForecast::picturesToExpect(const std::string& playingScene) {
    std::vector<engine::PictureUse> out = forecastOf(after(playingScene)).pictures;
    for (engine::PictureUse& p : config_.layers.pictures()) out.push_back(std::move(p));
    return out;
}

std::vector<std::string> PictureForecast::picturesFurtherOn(const std::string& playingScene) {
    std::vector<std::string> out;
    std::set<std::string> listed;
    const std::string next = after(playingScene);
    std::set<std::string> visited{playingScene, next};
    for (std::string scene = after(next); !scene.empty() && visited.insert(scene).second;
         scene = after(scene))
        for (const engine::PictureUse& p : forecastOf(scene).pictures)
            if (listed.insert(p.picture).second) out.push_back(p.picture);
    return out;
}

const std::vector<engine::DrawCommand>& PictureForecast::textsToExpect(
    const std::string& playingScene) {
    return forecastOf(after(playingScene)).texts;
}

bool PictureForecast::workOutOneAhead(const std::string& playingScene) {
    // The round is a loop back to the menu: stop at the first scene seen twice.
    std::string scene = playingScene;
    for (std::size_t steps = 0; steps <= known_.size() + 1; ++steps) {
        scene = after(scene);
        if (scene.empty() || scene == playingScene) return false;
        if (!known_.contains(scene)) {
            forecastOf(scene);
            return true;
        }
    }
    return false;
}

}  // namespace app
