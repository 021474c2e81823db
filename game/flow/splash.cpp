#include "game/flow/splash.h"

#include "game/flow/scene_flow.h"
#include "platform/motion/tweens.h"

namespace game {

namespace {
constexpr float kLoadingSeconds = 3;
}

void Splash::reflect(engine::Reflector& r) {
    r.field("loadingbar", loadingbar);
    r.op("LoadMain", this, &Splash::LoadMain, engine::Visibility::Private);
}

// The fill and the delay run side by side and end together.
void Splash::Start() {
    fill(*this, loadingbar.get(), 1, kLoadingSeconds);
    invoke("LoadMain", kLoadingSeconds);
}

void Splash::LoadMain() {
    loadScene(scenes::kMainMenu);
}

}  // namespace game
