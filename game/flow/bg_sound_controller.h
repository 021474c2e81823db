#pragma once
// The keeper of the background music. The "bgsound" object it sits on survives every scene
// load, and only the first one ever does: a copy that comes with a later scene goes at once, so
// the music already playing goes on and never plays twice.
#include "platform/scene/component.h"

namespace game {

class BgSoundController : public engine::Component {
    JM_COMPONENT(BgSoundController)
  public:
    // The keeper that was kept; nothing in the game needs it (scenes find "bgsound" by name).
    static BgSoundController* Instance(const engine::World& world);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
