/*
 * Draws each frame through FrameRenderer into one SDL surface that lives as long as the backend;
 * screenshot and pixel read that same surface back. A screenshot needs an earlier present, and the
 * viewport is refitted to each frame's canvas.
 */
#include "platform/sdl/sdl_offscreen_backend.h"

#include <SDL_image.h>

#include <algorithm>
#include <stdexcept>

#include "platform/sdl/sdl_audio.h"

namespace engine {

SdlOffscreenBackend::SdlOffscreenBackend(AssetPaths assets, SdlLog log)
    : SdlOffscreenBackend(std::move(assets), std::move(log), Options{}) {}

// No video subsystem: a software renderer onto a plain surface needs none.
SdlOffscreenBackend::SdlOffscreenBackend(AssetPaths assets, SdlLog log, Options options)
    : session_(0), log_(log) {
    const int width = std::max(options.width, 1), height = std::max(options.height, 1);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // Copied before the surface is freed, as later SDL calls may replace the message. The
        // destructor does not run when the constructor throws, so the surface is freed by hand.
        const std::string reason = SDL_GetError();
        if (surface_) SDL_FreeSurface(surface_);
        throw std::runtime_error("offscreen drawing could not start (" + std::to_string(width) +
                                 "x" + std::to_string(height) + "): " + reason);
    }
    frameRenderer_ = std::make_unique<FrameRenderer>(
        renderer_, assets, log,
        FrameRenderer::Options{.exactRasters = true, .onlyChanges = options.onlyChanges});
    // The moves come last because the frame renderer above still needed assets and log.
    audio_ = options.audio ? std::move(options.audio)
                           : std::make_unique<SdlMixerAudio>(std::move(assets), std::move(log),
                                                             SdlMixerAudio::Output::Silent);
    viewport_ = Viewport::fit(width, height, 1334, 750);
}

SdlOffscreenBackend::~SdlOffscreenBackend() {
    // Users go before what they use: the frame renderer before the SDL renderer it draws with, and
    // that before its surface. The session is a member, so it outlives this body.
    audio_.reset();
    frameRenderer_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

bool SdlOffscreenBackend::pollEvents(std::vector<PointerEvent>& out) {
    (void)out;
    return true;
}

void SdlOffscreenBackend::present(const DrawList& frame) {
    viewport_ = Viewport::fit(surface_->w, surface_->h, frame.canvasWidth, frame.canvasHeight);
    frameRenderer_->draw(frame, viewport_);
    SDL_RenderPresent(renderer_);
    drawn_ = true;
}

bool SdlOffscreenBackend::screenshot(const std::string& pngPath) {
    if (!drawn_) {
        log_.line("screenshot skipped, nothing drawn yet: " + pngPath);
        return false;
    }
    if (IMG_SavePNG(surface_, pngPath.c_str()) != 0) {
        log_.line("screenshot could not be written: " + pngPath + " (" + IMG_GetError() + ")");
        return false;
    }
    return true;
}

SDL_Color SdlOffscreenBackend::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {0, 0, 0, 255};
    // Rows are pitch bytes apart, which may be more than width times 4. Pixel (2, 1) starts at
    // byte pitch + 8.
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 value = 0;
    SDL_memcpy(&value, row + x * 4, 4);
    SDL_Color c{};
    // The surface format carries no alpha, so c.a comes out as 255.
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
