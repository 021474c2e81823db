#pragma once
// Puts the helping hand over every scene of a run (unless `--no-hand`): it hears of every
// pointer event before the game and the advert do, takes none of them, and draws last.
#include <functional>

#include "app/runner.h"

namespace app {

// `covered` says whether an advert covers the screen.
void attachHand(AppConfig& config, std::function<bool()> covered);

}  // namespace app
