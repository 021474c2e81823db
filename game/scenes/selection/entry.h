#pragma once
// The selection scene as the game's mechanisms see it.
#include "game/state/scene_entry.h"

namespace game {

SceneEntry selectionSceneEntry();

}  // namespace game
