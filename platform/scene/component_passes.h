#pragma once
// The scene core's own passes of the frame, installed among the subsystems' steps.
#include "platform/scene/frame_step.h"

namespace engine {

class World;

// Starts of components that have not started, then every enabled component's update, over one
// snapshot of the active objects in draw order: what starts this frame also updates this frame.
class ComponentUpdates : public FrameStep {
  public:
    explicit ComponentUpdates(World& world) : world_(world) {}
    void advance(double seconds) override;

  private:
    World& world_;
};

// Every component that moves on by itself (clips, emitters), in the order they were attached.
class ComponentAdvances : public FrameStep {
  public:
    explicit ComponentAdvances(World& world) : world_(world) {}
    void advance(double seconds) override;

  private:
    World& world_;
};

}  // namespace engine
