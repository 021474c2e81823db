/*
 * Makes the splash, the main menu and the music keeper available to scene files through the
 * registry they are loaded with.
 */
#include "game/flow/components.h"

#include "game/flow/bg_sound_controller.h"
#include "game/flow/main_menu.h"
#include "game/flow/splash.h"

namespace game {

void registerFlowComponents(engine::ComponentRegistry& registry) {
    registry.add<Splash>();
    registry.add<MainMenu>();
    registry.add<BgSoundController>();
}

}  // namespace game
