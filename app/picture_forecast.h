#pragma once
// What a window should rasterise ahead while a scene plays: the pictures the next scene shows
// on its first frame or may show soon after (those it holds hidden as it is built, up to a canvas
// of them), and those the overlays may show at any moment. The next scene is built into a world of
// its own that never runs a frame (no wake-up or start step of any component, so nothing of the
// game happens), and that world's first frame is read without drawing it.
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/backend/scene_pictures.h"
#include "platform/content/scene_loader.h"

namespace app {

std::vector<engine::PictureUse> picturesToExpect(const engine::SceneLoader& loader,
                                                 const AppConfig& config,
                                                 const std::string& playingScene);

}  // namespace app
