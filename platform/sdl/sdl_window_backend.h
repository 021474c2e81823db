#pragma once
// The desktop window: the landscape canvas letterboxed into a resizable window, mouse and touch
// as the one pointer, sound through SDL_mixer.
//
// Supports: any window size (aspect kept, soft bars), high-density screens, F11 for full screen
// and Esc to leave it, vsync (software drawing when no accelerated renderer exists), PNG
// screenshots of the last frame. Lacks: more than one pointer (a second finger is ignored) and
// hover (motion is reported only while pressed).
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backend/backend.h"
#include "platform/device/asset_paths.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_pointer_input.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/sdl_session.h"

namespace engine {

class SdlWindowBackend : public Backend {
  public:
    struct Options {
        std::string title = "Juice Maker";
        int width = 1334, height = 750;
        bool fullScreen = false;
        bool mute = false;  // no sound device is opened; voices still last their length
    };

    // Throws std::runtime_error with SDL's reason when no window or renderer can be made.
    SdlWindowBackend(AssetPaths assets, SdlLog log);
    SdlWindowBackend(AssetPaths assets, SdlLog log, Options options);
    SdlWindowBackend(AssetPaths assets, SdlLog log, bool mute);
    ~SdlWindowBackend() override;

    bool pollEvents(std::vector<PointerEvent>& out) override;
    void takeKeys(std::vector<KeyEvent>& out) override;
    void present(const DrawList& frame) override;
    BarSizes bars() const override { return barsOf(currentViewport()); }
    AudioDevice& audio() override { return audio_; }
    bool screenshot(const std::string& pngPath) override;
    double lastPresentWaitMs() const override { return presentWaitMs_; }
    void setTitle(const std::string& title) override { SDL_SetWindowTitle(window_, title.c_str()); }
    void sceneChanged() override { frameRenderer_->dropUnusedPictures(); }
    void expectPictures(const std::vector<PictureUse>& pictures) override {
        frameRenderer_->expectPictures(pictures, currentViewport());
    }

    void setFullScreen(bool on);
    bool fullScreen() const;
    // The renderer SDL gave us ("opengl", "software", ...), for the log and benchmarks.
    std::string rendererName() const;

  private:
    Viewport currentViewport() const;
    void handleKey(const SDL_KeyboardEvent& key);
    std::vector<KeyEvent> keys_;

    SdlSession session_;
    OnceLog log_;
    SdlMixerAudio audio_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frameRenderer_;
    PointerInput pointer_;
    DrawList last_;
    bool drawn_ = false;
    bool quit_ = false;
    double presentWaitMs_ = 0;
};

}  // namespace engine
