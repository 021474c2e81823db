#include "game/game_components.h"

#include "game/ads/components.h"
#include "game/drop/components.h"
#include "game/flow/components.h"
#include "game/hints/components.h"
#include "game/input/components.h"
#include "game/scenes/cutting/components.h"
#include "game/scenes/juice/components.h"
#include "game/scenes/selection/components.h"
#include "game/scenes/topping/components.h"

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
