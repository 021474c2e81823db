#pragma once
// The cutting scene as the game's mechanisms see it.
#include "game/state/scene_entry.h"

namespace game {

SceneEntry cuttingSceneEntry();

}  // namespace game
