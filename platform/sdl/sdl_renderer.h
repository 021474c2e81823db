#pragma once
// Draws a DrawList with an SDL_Renderer onto whatever target it has (a window or a surface):
// the drawing plan's steps for it (frame_plan.h), made from this renderer's picture and text
// rasters: bars around the canvas, the canvas background, then every step in order, clipped to
// the canvas. It never presents; the backend does.
//
// Supports: pictures (SVG rasterised at their drawn size, PNG scaled), tint and alpha, partial
// fill from the left, rotation, mirroring by a negative width or height, texts, particles,
// solid rectangles. Lacks: anti-aliased edges on turned solid rectangles (SDL draws them hard).
#include <SDL.h>

#include <string>

#include "platform/backend/draw_list.h"
#include "platform/backend/scene_pictures.h"
#include "platform/device/asset_paths.h"
#include "platform/render/damage.h"
#include "platform/render/frame_plan.h"
#include "platform/render/placement.h"
#include "platform/sdl/sdl_log.h"
#include "platform/sdl/sdl_picture_cache.h"
#include "platform/sdl/sdl_text_cache.h"
#include "platform/sdl/sdl_viewport.h"

namespace engine {

class FrameRenderer {
  public:
    struct Options {
        // Rasterise a picture at a new size in the very frame it is first drawn at that size,
        // rather than once the size has held for two frames. Right for screenshots.
        bool exactRasters = false;
        // Draw only what changed since the last frame on the same target (a target that keeps
        // its pixels between frames, unlike a window's swapped buffers).
        bool onlyChanges = false;
    };

    FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log);
    FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log, Options options);
    ~FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    void draw(const DrawList& frame, const Viewport& viewport);
    // What the last draw() redrew (everything, some regions, or nothing).
    const Damage& lastDamage() const { return damage_; }

    // Forgets every texture; call when SDL reports that the renderer lost them.
    void resetTextures();

    std::size_t pictureRasters() const { return pictures_.rasterCount(); }
    void dropUnusedPictures() { pictures_.dropUnused(); }
    // Rasterises these (canvas sizes) ahead, on the picture cache's own threads.
    void expectPictures(const std::vector<PictureUse>& pictures, const Viewport& viewport);
    void finishExpectedPictures() { pictures_.finishPrefetching(); }
    const std::string& fontFile() const { return texts_.fontFile(); }

  private:
    // The rasters the plan is made from: this renderer's picture and text caches.
    class Rasters : public RasterSource {
      public:
        explicit Rasters(FrameRenderer& r) : r_(r) {}
        Found picture(const DrawCommand& c, const RasterSize& size) override;
        Found text(const TextRequest& request) override;

      private:
        FrameRenderer& r_;
    };

    void drawStep(const DrawCommand& c, const DrawStep& s, const Viewport& v);
    void drawRect(const DrawStep& s);
    void drawTexture(SDL_Texture* texture, const DrawStep& s);
    SDL_Texture* sparkle();

    SDL_Renderer* renderer_;
    OnceLog log_;
    PictureCache pictures_;
    std::vector<RasterKey> wanted_;
    TextCache texts_;
    SDL_Texture* sparkle_ = nullptr;
    FramePlanner planner_;
    Rasters rasters_{*this};
    std::string language_;
    Damage damage_;
};

}  // namespace engine
