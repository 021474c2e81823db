#pragma once
// The animation player: plays a clip of keyframed properties when switched on and calls
// operations of the object's own components, by name, at the clip's events (usually its end).
// Switched off, or removed, it leaves the object exactly as the clip left it.
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/frame_step.h"
#include "platform/scene/game_object.h"

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    std::string picture;  // for the "picture" track: the image shown from this time on
};

struct AnimationTrack {
    // "x", "y" (local position), "rotation" (z degrees), "scaleX", "scaleY", "scale",
    // "alpha" (image colour alpha), "fill", "picture" (image swap, stepwise).
    std::string property;
    std::vector<Keyframe> keys;
};

struct AnimationEvent {
    float time = 0;
    std::string operation;
};

struct AnimationClip {
    std::string name;
    float duration = 1;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
};

class Animator : public Component, public Advancing {
    JM_COMPONENT(Animator)
  public:
    std::vector<AnimationClip> clips;  // the first one plays

    void reflect(Reflector& r) override { r.field("clips", clips); }
    void Start() override;
    // Advances the clip; called by the world in the animation pass.
    void advance(double seconds) override;  // only while enabled
    // "animation of N on": a player that was off starts its clip from the beginning.
    void switchOn();
    void switchOff() { setEnabled(false); }
    bool finished() const { return finished_; }
    double clipTime() const { return time_; }

  private:
    void apply(const AnimationClip& clip, float t);
    double time_ = 0;
    bool finished_ = false;
    bool begun_ = false;
};

// The clips of an object; throws MissingObject when it has none.
inline Animator& animationOf(const GameObject& object) {
    return object.get<Animator>();
}

}  // namespace engine
