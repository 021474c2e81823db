/*
 * Enters the ad manager's type in the caller's component registry.
 */
#include "game/ads/ads_manager.h"
#include "game/game_components.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registry.add<AdsManager>();
}

}  // namespace game
