#pragma once
// What a scene's button may do besides the operation it is bound to: ring a sound of its own
// (on the button or on one of its children), and nothing else.
#include "platform/scene/game_object.h"
#include "platform/ui/button.h"

namespace testing_support {

inline bool ringsOnlyItsOwnSound(const engine::GameObject& button, const engine::Button& b) {
    for (std::size_t i = 1; i < b.onClick.size(); ++i) {
        const engine::ButtonBinding& ring = b.onClick[i];
        const engine::GameObject& target = ring.target.get();
        if (ring.component != "AudioSource" || ring.operation != "play") return false;
        if (&target != &button && target.parent() != &button) return false;
    }
    return true;
}

}  // namespace testing_support
