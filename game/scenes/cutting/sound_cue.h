#pragma once
// Plays the sound of its own object when a clip calls for it, so that a clip can put the
// chop of the knife exactly where the blade meets the board.
#include "platform/scene/component.h"

namespace game {

class SoundCue : public engine::Component {
    JM_COMPONENT(SoundCue)
  public:
    void reflect(engine::Reflector& r) override;
    void PlaySound();
};

}  // namespace game
