#pragma once
// Every component class of the game, registered by the name scene files use.
#include "platform/content/component_registry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
