#include "game/flow/bg_sound_controller.h"

#include "game/state/kept_controllers.h"

namespace game {

// Runs before any scene start of the scene that brings the object, so a duplicate is gone
// before its music could begin.
BgSoundController* BgSoundController::Instance(const engine::World& world) {
    return keptControllers(world).music;
}

void BgSoundController::Awake() {
    BgSoundController*& kept = keptControllers(world()).music;
    if (kept && kept != this) {
        remove(gameObject());
        return;
    }
    kept = this;
    keepAcrossScenes(gameObject());
}

// The kept keeper only goes when the whole world does (a test's, or the end of the run).
void BgSoundController::OnDestroy() {
    BgSoundController*& kept = keptControllers(world()).music;
    if (kept == this) kept = nullptr;
}

}  // namespace game
