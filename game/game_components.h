#pragma once
// Every component class of the game, registered by the name scene files use.
#include "platform/content/component_registry.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry);

// One registration point per part of the game, each defined in its own folder.
void registerFlowComponents(engine::ComponentRegistry& registry);
void registerAdsComponents(engine::ComponentRegistry& registry);
void registerInputComponents(engine::ComponentRegistry& registry);
void registerHintComponents(engine::ComponentRegistry& registry);
void registerDropComponents(engine::ComponentRegistry& registry);
void registerSelectionComponents(engine::ComponentRegistry& registry);
void registerCuttingComponents(engine::ComponentRegistry& registry);
void registerJuiceComponents(engine::ComponentRegistry& registry);
void registerToppingComponents(engine::ComponentRegistry& registry);

}  // namespace game
