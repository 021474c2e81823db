#pragma once
// The sound device's pass of the frame: its voices and its clock move on with game time.
#include "platform/audio/audio_device.h"
#include "platform/scene/frame_step.h"
#include "platform/scene/world.h"

namespace engine {

class AudioClock : public FrameStep {
  public:
    explicit AudioClock(World& world) : world_(world) {}
    void advance(double seconds) override {
        if (world_.hasAudio()) world_.audio().advance(seconds);
    }

  private:
    World& world_;
};

}  // namespace engine
