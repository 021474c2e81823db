#pragma once
// The headless backend: no window and no sound device. It draws nothing and hears no one;
// the runner feeds pointer events itself. Supports: everything the game logic needs.
// Lacks: pictures on screen (use the offscreen backend for screenshots) and audible sound.
#include "platform/audio/silent_audio.h"
#include "platform/backend/backend.h"

namespace engine {

class HeadlessBackend : public Backend {
  public:
    explicit HeadlessBackend(AssetPaths assets) : audio_(std::move(assets)) {}
    bool pollEvents(std::vector<PointerEvent>&) override { return true; }
    void present(const DrawList&) override {}
    AudioDevice& audio() override { return audio_; }

  private:
    SilentAudio audio_;
};

}  // namespace engine
