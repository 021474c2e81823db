#pragma once
// Draws frames into memory with SDL's software renderer, for headless runs that want
// screenshots. Needs no display and no sound device; output is the same run to run.
//
// Supports: everything FrameRenderer draws, PNG screenshots, reading single pixels back.
// Lacks: input (pollEvents reports nothing) and sound (voices play silently in game time).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/audio_device.h"
#include "platform/backend/backend.h"
#include "platform/device/asset_paths.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_session.h"

namespace engine {

class SdlOffscreenBackend : public Backend {
  public:
    struct Options {
        int width = 1334, height = 750;  // output pixels; the canvas is letterboxed into them
        // Redraw only what changed since the last frame; off, every frame is drawn whole.
        bool onlyChanges = true;
        // The sound device to hand out; a silent SDL_mixer device when null.
        std::unique_ptr<AudioDevice> audio;
    };

    SdlOffscreenBackend(AssetPaths assets, SdlLog log);
    SdlOffscreenBackend(AssetPaths assets, SdlLog log, Options options);
    ~SdlOffscreenBackend() override;

    bool pollEvents(std::vector<PointerEvent>& out) override;
    void present(const DrawList& frame) override;
    AudioDevice& audio() override { return *audio_; }
    bool screenshot(const std::string& pngPath) override;
    void sceneChanged() override { frameRenderer_->dropUnusedPictures(); }

    // The last frame's pixel at output (x, y); opaque black outside the output.
    SDL_Color pixel(int x, int y) const;
    const Viewport& viewport() const { return viewport_; }
    BarSizes bars() const override { return barsOf(viewport_); }
    // The last frame's pixels, for comparing whole frames.
    const SDL_Surface& surface() const { return *surface_; }
    FrameRenderer& renderer() { return *frameRenderer_; }

  private:
    SdlSession session_;
    OnceLog log_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    std::unique_ptr<AudioDevice> audio_;
    Viewport viewport_;
    bool drawn_ = false;
};

}  // namespace engine
