#pragma once
// The corner's language row: the language shown, named in itself ("Deutsch", "日本語"); a tap
// steps to the next one of the game's table and stores it, and the game's words change at once.
#include "game/trust/corner.h"

namespace engine {
class IntStore;
}

namespace game::trust {

CornerRow languageCornerRow(engine::IntStore& store);

}  // namespace game::trust
