/*
 * Passes one registry through the registration function of each part of the game, so a new class
 * is added in its own part.
 */
#include "game/game_components.h"

namespace game {

void registerGameComponents(engine::ComponentRegistry& registry) {
    registerFlowComponents(registry);
    registerAdsComponents(registry);
    registerInputComponents(registry);
    registerHintComponents(registry);
    registerDropComponents(registry);
    registerSelectionComponents(registry);
    registerCuttingComponents(registry);
    registerJuiceComponents(registry);
    registerToppingComponents(registry);
}

}  // namespace game
