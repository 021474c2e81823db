#pragma once
// The juice scene as the game's mechanisms see it.
#include "game/state/scene_entry.h"

namespace game {

SceneEntry juiceSceneEntry();

}  // namespace game
