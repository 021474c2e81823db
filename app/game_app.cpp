#include "app/game_app.h"

#include "app/ads/local_ad_layer.h"
#include "app/hand_layer.h"
#include "app/monkey/monkey_driver.h"
#include "app/robot/robot_driver.h"
#include "app/switch_layer.h"
#include "game/flow/scene_flow.h"
#include "game/game_components.h"

namespace app {

AppConfig gameConfig() {
    AppConfig config;
    config.firstScene = "Splash";
    config.registerComponents = [](engine::ComponentRegistry& r) {
        game::registerGameComponents(r);
    };
    config.makeAutoplay = robot::makeRobot;
    config.makeMonkey = monkey::makeMonkey;
    config.sceneAfter = game::scenes::sceneAfter;
    const AdvertCloseButton advertClose = attachLocalAds(config);
    attachHand(config, [advertClose] { return advertClose().has_value(); });
    attachSwitchPlay(config, advertClose);
    return config;
}

}  // namespace app
