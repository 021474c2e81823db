#include "app/game_app.h"

#include "app/ads/local_ad_layer.h"
#include "app/grown_ups_attach.h"
#include "app/hand_layer.h"
#include "app/monkey/monkey_driver.h"
#include "app/robot/robot_driver.h"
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
    auto grownUps = std::make_shared<GrownUpsRun>();
    const auto advertClose = attachLocalAds(config, grownUps);
    attachHand(config, [grownUps, advertClose] {
        HandView view;
        view.allowed = grownUps->handAllowed();
        view.covered = grownUps->covering();
        if (!view.covered) view.advertClose = advertClose();
        return view;
    });
    // Last, so that it hears the pointer before the hand and the adverts do.
    attachGrownUps(config, grownUps);
    return config;
}

}  // namespace app
