#include "app/game_app.h"

#include "game/game_components.h"

namespace app {

AppConfig gameConfig() {
    AppConfig config;
    config.firstScene = "Splash";
    config.registerComponents = [](engine::ComponentRegistry& r) { game::registerGameComponents(r); };
    return config;
}

}  // namespace app
