#include "app/game_app.h"

#include "app/ads/local_ad_layer.h"
#include "app/robot/robot_driver.h"
#include "game/game_components.h"

namespace app {

AppConfig gameConfig() {
    AppConfig config;
    config.firstScene = "Splash";
    config.registerComponents = [](engine::ComponentRegistry& r) {
        game::registerGameComponents(r);
    };
    config.makeAutoplay = robot::makeRobot;
    attachLocalAds(config);
    return config;
}

}  // namespace app
