/*
 * Adds the ad manager to the registry, so scene files can name it.
 */
#include "game/ads/components.h"

#include "game/ads/ads_manager.h"

namespace game {

void registerAdsComponents(engine::ComponentRegistry& registry) {
    registry.add<AdsManager>();
}

}  // namespace game
