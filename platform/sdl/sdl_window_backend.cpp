/*
 * Runs the game's desktop window: it opens SDL's window and renderer, turns SDL events into
 * pointer and key events, and shows finished frames. pollEvents() hands pointer events straight to
 * the caller but queues keys until takeKeys() collects them. present() keeps a copy of the frame,
 * whose canvas size then sets the viewport that drawing and pointer mapping share, and which
 * screenshot() draws again.
 */
#include "platform/sdl/sdl_window_backend.h"

#include <SDL_image.h>

#include <chrono>
#include <stdexcept>

#include "platform/sdl/sdl_key_input.h"

namespace engine {

SdlWindowBackend::SdlWindowBackend(AssetPaths assets, SdlLog log)
    : SdlWindowBackend(std::move(assets), std::move(log), Options{}) {}

SdlWindowBackend::SdlWindowBackend(AssetPaths assets, SdlLog log, bool mute)
    : SdlWindowBackend(std::move(assets), std::move(log), Options{.mute = mute}) {}

// Members start in the order they are declared, so session_ has SDL running before audio_ is
// built. If this body throws, the destructor does not run: session_ and audio_ clean up after
// themselves, but the raw window pointer has to be released by hand.
SdlWindowBackend::SdlWindowBackend(AssetPaths assets, SdlLog log, Options options)
    : session_(SDL_INIT_VIDEO | SDL_INIT_EVENTS),
      log_(log),
      audio_(assets, log,
             options.mute ? SdlMixerAudio::Output::Silent : SdlMixerAudio::Output::Speaker) {
    // With no display SDL falls back to drivers that show nothing; a window nobody can see is
    // a failure to say, not a game to run. Asking for such a driver on purpose still works.
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
        throw std::runtime_error("there is no display to open the window on");
    // With high density allowed, the output can have more pixels than the window has units: a
    // 1334x750 window at double density draws into 2668x1500.
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
    if (!window_)
        throw std::runtime_error(std::string("the window could not be opened: ") + SDL_GetError());
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) {
        log_.line(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        // This second try does not ask for vsync, so presenting may not wait for the display.
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) {
        // Copied before the window is destroyed, because later SDL calls may replace the error
        // text.
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw std::runtime_error("the window has no renderer: " + reason);
    }
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // The default options leave onlyChanges off: a window's swapped buffers do not keep their
    // pixels, so each frame is drawn whole.
    frameRenderer_ = std::make_unique<FrameRenderer>(renderer_, std::move(assets), std::move(log));
    log_.line("window renderer: " + rendererName());
}

// The frame renderer's textures belong to renderer_, so it must go first; left to the member
// destructors, it would outlive the renderer. session_ closes SDL afterwards, once audio_ is gone.
SdlWindowBackend::~SdlWindowBackend() {
    frameRenderer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

std::string SdlWindowBackend::rendererName() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) != 0 || !info.name) return "unknown";
    return info.name;
}

// Worked out afresh on each call, in output pixels, so a resize needs no bookkeeping. Before the
// first present(), last_ is still a default DrawList and supplies its default canvas size.
Viewport SdlWindowBackend::currentViewport() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Viewport::fit(w, h, last_.canvasWidth, last_.canvasHeight);
}

// The desktop flag includes the plain full-screen bit, so this is true for either kind of full
// screen.
bool SdlWindowBackend::fullScreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindowBackend::setFullScreen(bool on) {
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log_.line(std::string("full screen could not be changed: ") + SDL_GetError());
}

void SdlWindowBackend::handleKey(const SDL_KeyboardEvent& key) {
    // Without this, holding F11 would switch full screen back and forth.
    if (key.repeat) return;
    const bool down = key.type == SDL_KEYDOWN;
    if (down && key.keysym.sym == SDLK_F11) setFullScreen(!fullScreen());
    if (down && key.keysym.sym == SDLK_ESCAPE && fullScreen()) setFullScreen(false);
    if (auto k = translateKey(key)) keys_.push_back(*k);
}

// Appends to `out` and empties the queue, so a key event is delivered once.
void SdlWindowBackend::takeKeys(std::vector<KeyEvent>& out) {
    out.insert(out.end(), keys_.begin(), keys_.end());
    keys_.clear();
}

// Drains the whole queue even after a quit request. quit_ is not reset, so once this returns false
// it keeps doing so.
bool SdlWindowBackend::pollEvents(std::vector<PointerEvent>& out) {
    // The window may have changed size since the last frame; the pointer must use the new one.
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    pointer_.setGeometry(windowWidth, windowHeight, currentViewport());

    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit_ = true;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                handleKey(e.key);
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit_ = true;
                // The release of a held button may go to another window, so the press is ended
                // here.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    if (auto up = pointer_.cancel()) out.push_back(*up);
                // Events still queued behind a resize, such as a click, must be mapped with the
                // new size.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
                    pointer_.setGeometry(windowWidth, windowHeight, currentViewport());
                }
                break;
            case SDL_RENDER_TARGETS_RESET:
            case SDL_RENDER_DEVICE_RESET:
                frameRenderer_->resetTextures();
                break;
            default:
                if (auto p = pointer_.translate(e)) out.push_back(*p);
                break;
        }
    }
    return !quit_;
}

void SdlWindowBackend::present(const DrawList& frame) {
    // Stored before drawing, because currentViewport() reads the canvas size from last_; the other
    // way round, a frame with a new canvas size would be fitted with the old one.
    last_ = frame;
    drawn_ = true;
    frameRenderer_->draw(last_, currentViewport());
    const auto before = std::chrono::steady_clock::now();
    SDL_RenderPresent(renderer_);
    // Fractional milliseconds: a wait of 16,700,000 ns becomes 16.7.
    presentWaitMs_ =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before)
            .count();
}

bool SdlWindowBackend::screenshot(const std::string& pngPath) {
    if (!drawn_) {
        log_.line("screenshot skipped, nothing drawn yet: " + pngPath);
        return false;
    }
    // What was presented is gone from the back buffer, so draw the last frame again (without
    // presenting it) and read that.
    const Viewport v = currentViewport();
    frameRenderer_->draw(last_, v);
    // Sized to the whole output, so the picture includes the bars; the format has no alpha.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, v.outputWidth, v.outputHeight, 32,
                                                       SDL_PIXELFORMAT_XRGB8888);
    // The && chain stops at the first failure, so a null surface is not dereferenced and no file
    // is written from unread pixels.
    bool ok = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_XRGB8888,
                                           shot->pixels, shot->pitch) == 0;
    if (ok) ok = IMG_SavePNG(shot, pngPath.c_str()) == 0;
    if (!ok) log_.line("screenshot could not be written: " + pngPath + " (" + SDL_GetError() + ")");
    if (shot) SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
