#include "app/game_app.h"

#include "app/ads/local_ad_layer.h"
#include "app/layers/grown_ups_run.h"
#include "app/layers/hand_layer.h"
#include "app/layers/switch_layer.h"
#include "app/monkey/monkey_driver.h"
#include "app/robot/robot_driver.h"
#include "game/flow/scene_flow.h"
#include "game/game_components.h"
#include "game/state/stage_names.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/world.h"

namespace app {

namespace {

// A switch player's taps are presses of the switch, but the doors to the grown-ups' gate (the
// corner's gear, rate us, the privacy shield) and the gate and corner themselves stay a
// grown-up's to tap.
GrownUpsView switchViewOf(const std::shared_ptr<GrownUpsRun>& run) {
    GrownUpsView view;
    view.grownUpsCovering = [run] { return run->covering(); };
    view.forGrownUps = [run](engine::Vec2 at) {
        const engine::GameObject* hit =
            run->world ? run->world->system<engine::PointerRouter>().hitTest(at) : nullptr;
        if (!hit) return false;
        for (const char* door : {"grownupscorner", "rateus", "privacypolicy"})
            if (hit->name() == door) return true;
        return false;
    };
    return view;
}

}  // namespace

AppConfig gameConfig() {
    AppConfig config;
    config.firstScene = game::scenes::kSplash;
    config.registerComponents = [](engine::ComponentRegistry& r) {
        game::registerGameComponents(r);
    };
    config.makeAutoplay = robot::makeRobot;
    config.makeMonkey = monkey::makeMonkey;
    config.sceneAfter = game::scenes::sceneAfter;
    auto grownUps = std::make_shared<GrownUpsRun>();
    auto ads = std::make_shared<LocalAdLayer>(grownUps);
    letTheRobotCloseAdverts(config.makeAutoplay, ads);
    const AdvertCloseButton advertClose = [ads] { return ads->closeButton(); };
    auto switchPlay = std::make_shared<SwitchLayer>(advertClose, switchViewOf(grownUps));
    // The hand shows what the highlight shows.
    auto hand = std::make_shared<HandLayer>([grownUps, advertClose, switchPlay] {
        HandView view;
        view.allowed = grownUps->handAllowed();
        view.covered = grownUps->covering();
        if (!view.covered) {
            if (const auto close = advertClose()) view.advertClose = close->centre;
        }
        view.keyboardMove = switchPlay->keyboardMove();
        return view;
    });
    // The grown-ups' cards hear the pointer before the hand and the adverts do, and cover them;
    // the hand draws over the highlight and the advert.
    config.layers = RunLayers({grownUps, hand, switchPlay, ads});
    return config;
}

}  // namespace app
