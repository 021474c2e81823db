#include "game/flow/bg_sound_controller.h"

namespace game {

// Runs before any scene start of the scene that brings the object, so a duplicate is gone
// before its music could begin.
void BgSoundController::Awake() {
    if (instance && instance != this) {
        remove(gameObject());
        return;
    }
    instance = this;
    keepAcrossScenes(gameObject());
}

// The kept keeper only goes when the whole world does (a test's, or the end of the run).
void BgSoundController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace game
