#pragma once
// The fixed order of the game's scenes: splash, menu, the four play scenes, and back to the
// menu on replay. Every forward step of a play-through keeps the music before it loads.
#include <string>

#include "game/state/stage_names.h"
#include "platform/scene/component.h"

namespace game::scenes {

// The scene that follows `scene` in a play-through ("" after an unknown one): what the window
// prepares the pictures of while `scene` plays.
std::string sceneAfter(const std::string& scene);

// keep "bgsound" across scenes, then load the scene (the music object must be there).
void keepMusicThenLoad(const engine::Component& from, const std::string& scene);

}  // namespace game::scenes
