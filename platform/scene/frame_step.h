#pragma once
// The two faces through which the world moves things on in time, so that the scene core needs
// to know none of the subsystems that do the moving.
#include <cstddef>

namespace engine {

// One pass of the frame that a subsystem provides: pointer routing, contacts, tweens, sound.
// Whoever assembles the world installs them in the order the frame runs them.
class FrameStep {
  public:
    virtual ~FrameStep() = default;
    virtual void advance(double seconds) = 0;
    // A new scene has replaced the old one: drop what belonged to the old one.
    virtual void sceneLoaded() {}
};

// A component that moves on with game time by itself (animation clips, particle emitters).
// The world advances each one once a frame, in the order they were attached.
class Advancing {
  public:
    virtual void advance(double seconds) = 0;

  protected:
    ~Advancing() = default;
};

}  // namespace engine
