#pragma once
// The topping scene as the game's mechanisms see it.
#include "game/state/scene_entry.h"

namespace game {

SceneEntry toppingSceneEntry();

}  // namespace game
