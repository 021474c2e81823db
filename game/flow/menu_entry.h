#pragma once
// The main menu as the game's mechanisms see it: the moves the guide offers there.
#include "game/state/scene_entry.h"

namespace game {

SceneEntry menuSceneEntry();

}  // namespace game
