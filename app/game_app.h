#pragma once
// The game as the runner starts it: its components, first scene, robot player and ad layer.
#include "app/runner/runner.h"

namespace app {

AppConfig gameConfig();

}  // namespace app
