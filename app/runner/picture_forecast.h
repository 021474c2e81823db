#pragma once
// What a window should rasterise ahead while a scene plays: the pictures the next scene shows
// on its first frame or may show soon after (those it holds hidden as it is built, up to a canvas
// of them), and those the overlays may show at any moment; and the texts its objects hold. The
// next scene is built into a world of its own that never runs a frame (no wake-up or start step
// of any component, so nothing of the game happens), and that world's first frame is read
// without drawing it.
//
// Such a build costs about as much as the scene's own start (in a browser on a slow phone, a
// long frame), and it reads nothing of the game's state: each scene's is worked out once a run
// and kept, and the whole round's can be worked out while the first scene (the splash) plays.
#include <map>
#include <string>
#include <vector>

#include "app/runner/app_config.h"
#include "platform/backend/scene_pictures.h"
#include "platform/content/scene_loader.h"

namespace app {

class PictureForecast {
  public:
    PictureForecast(const engine::SceneLoader& loader, const AppConfig& config)
        : loader_(loader), config_(config) {}

    // The pictures to make ahead while `playingScene` plays: the next scene's, then the
    // overlays' (only a grown-up opens those, so a short scene never leaves the next one's
    // unmade).
    std::vector<engine::PictureUse> picturesToExpect(const std::string& playingScene);
    // The texts the next scene's first frame shows.
    const std::vector<engine::DrawCommand>& textsToExpect(const std::string& playingScene);

    // Works out one scene further along the round from `playingScene` whose pictures are not
    // known yet; false once every scene of the round is known.
    bool workOutOneAhead(const std::string& playingScene);

    // The pictures of the scenes after the next one, scene by scene in the order the round
    // comes to them, each once: what a window can read while the first scene plays, so that
    // each next scene has only its rasters left to make.
    std::vector<std::string> picturesFurtherOn(const std::string& playingScene);

    struct Forecast {
        std::vector<engine::PictureUse> pictures;
        std::vector<engine::DrawCommand> texts;
    };

  private:
    const Forecast& forecastOf(const std::string& scene);
    std::string after(const std::string& scene) const;

    const engine::SceneLoader& loader_;
    const AppConfig& config_;
    std::map<std::string, Forecast> known_;  // by the scene built
};

}  // namespace app
