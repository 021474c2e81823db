/*
 * Draws a frame by planning which regions of the output changed and repainting only those, or
 * everything when the plan says so. draw() has the needed pictures rasterised, lets the planner
 * look up picture and text sizes through Rasters, then sends each step through drawStep() to a
 * filled rectangle or a texture copy. Drawing asks the caches again with the same keys as planning
 * did, so both must work from the same viewport and language. The caches' endFrame() comes last,
 * after the final copy.
 */
#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log)
    : FrameRenderer(renderer, std::move(assets), std::move(log), Options{}) {}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log, Options options)
    : renderer_(renderer),
      log_(std::move(log)),
      pictures_(renderer, assets, log_),
      texts_(renderer, assets, log_),
      // The software renderer resamples only the part of a scaled copy inside the clip,
      // starting from a rounded source corner; a turned copy is scaled whole first.
      planner_({.onlyChanges = options.onlyChanges, .resamplesClippedPart = true}) {
    pictures_.setExact(options.exactRasters);
}

FrameRenderer::~FrameRenderer() {
    if (sparkle_) SDL_DestroyTexture(sparkle_);
}

void FrameRenderer::resetTextures() {
    pictures_.clear();
    texts_.clear();
    if (sparkle_) SDL_DestroyTexture(sparkle_);
    // Cleared so that sparkle() builds a new texture on its next call instead of returning the
    // destroyed one.
    sparkle_ = nullptr;
    planner_.forget();
}

void FrameRenderer::draw(const DrawList& frame, const Viewport& v) {
    // Pictures seen for the first time are rasterised together, on several threads.
    wanted_.clear();
    for (const DrawCommand& c : frame.commands) {
        // Commands that are fully transparent or not drawn from a picture are left out, so no
        // raster is made for them here.
        if (!(c.color.a > 0) || c.picture.empty() || !drawnFromPicture(c)) continue;
        const RasterSize size = rasterSizeFor(c, v);
        if (!size.empty()) wanted_.push_back({c.picture, size.width, size.height});
    }
    // Must come before planning, whose lookups go one picture at a time and would each rasterise
    // on their own.
    pictures_.prepare(wanted_);

    // Set before any step is drawn, because drawStep() builds its text requests with it.
    language_ = frame.language;
    const FramePlan& plan = planner_.plan(frame, v, rasters_);
    damage_ = plan.damage;

    const PixelRect canvas = v.canvasRect();
    const SDL_Color background{plan.background.r, plan.background.g, plan.background.b, 255};
    std::vector<PixelRect> regions = damage_.regions;
    if (damage_.full) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        const Rgba8 bars = plan.bars;
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(renderer_);
        // The background reaching into the bars, drawn unclipped: it lies wholly outside the
        // canvas, which is drawn over it next.
        if (!canvas.empty() && (canvas.w < v.outputWidth || canvas.h < v.outputHeight))
            for (std::size_t i = 0; i < frame.commands.size(); ++i)
                if (plan.steps[i].band) drawStep(frame.commands[i], plan.steps[i], v);
        // A full redraw has the whole canvas as its one region, whatever the damage listed.
        regions = {canvas};
    }
    for (const PixelRect& region : regions) {
        // Cut to the canvas so that a partial redraw does not paint over the bars.
        const SDL_Rect clip = toSdl(region.intersection(canvas));
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        // Set again for each region, since drawRect() leaves blending on. The fill wipes what the
        // last frame left; without it translucent steps would blend over their own earlier pixels.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(renderer_, &clip);
        // The list order is kept within each region, so overlaps come out as in a full redraw. A
        // command that reaches two regions is drawn twice, each time clipped to one of them.
        for (std::size_t i = 0; i < frame.commands.size(); ++i)
            if (!plan.steps[i].band && plan.steps[i].reach.intersects(region))
                drawStep(frame.commands[i], plan.steps[i], v);
    }
    // The renderer keeps its clip between calls, so later drawing would otherwise be cut to the
    // last region.
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.endFrame();
    texts_.endFrame();
}

RasterSource::Found FrameRenderer::Rasters::picture(const DrawCommand& c, const RasterSize& size) {
    if (c.picture.empty()) return {};
    // The raster found can differ in size from the one asked for, when the nearest one stands in
    // for a new size. The planner therefore gets the raster's real size.
    const PictureCache::Raster* raster = r_.pictures_.find(c.picture, size.width, size.height);
    if (!raster) return {};
    return {0, raster->width, raster->height};
}

RasterSource::Found FrameRenderer::Rasters::text(const TextRequest& t) {
    const TextCache::Rendered* text =
        r_.texts_.find(t.text, t.pixelSize, t.wrapWidth, t.boxHeight, t.align, t.face);
    if (!text) return {};
    return {0, text->width, text->height};
}

void FrameRenderer::drawStep(const DrawCommand& c, const DrawStep& s, const Viewport& v) {
    switch (s.from) {
        case DrawStep::From::Nothing:
            return;
        case DrawStep::From::Rect:
            drawRect(s);
            return;
        case DrawStep::From::Sparkle:
            // If the texture could not be made, the step draws nothing and the frame goes on.
            if (SDL_Texture* texture = sparkle()) drawTexture(texture, s);
            return;
        case DrawStep::From::Text: {
            // Found while planning this frame: texts stay until the frame ends.
            const TextRequest t = textRequest(c, v, language_);
            if (const TextCache::Rendered* text =
                    texts_.find(t.text, t.pixelSize, t.wrapWidth, t.boxHeight, t.align, t.face))
                drawTexture(text->texture, s);
            return;
        }
        case DrawStep::From::Picture: {
            const RasterSize size = rasterSizeFor(c, v);
            // The same find as while planning: it gives the same raster, now safe to hold.
            if (const PictureCache::Raster* raster =
                    pictures_.find(c.picture, size.width, size.height))
                drawTexture(raster->texture, s);
            return;
        }
    }
}

// Sizes come from rasterSizeFor(), as in draw(), so the pictures are found later under the same
// keys. If the viewport changes in between, the sizes may no longer match and the work done ahead
// goes unused.
void FrameRenderer::expectPictures(const std::vector<PictureUse>& pictures, const Viewport& v) {
    std::vector<RasterKey> wanted;
    for (const PictureUse& p : pictures)
        if (const RasterSize size = rasterSizeFor(p, v); !size.empty())
            wanted.push_back({p.picture, size.width, size.height});
    pictures_.prefetch(wanted);
}

void FrameRenderer::drawRect(const DrawStep& s) {
    const SDL_Color colour{s.colour.r, s.colour.g, s.colour.b, s.colour.a};
    const Placement& p = s.placement;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
    if (!turned(p.rotationDeg)) {
        // Whole pixels already: SDL's own float rectangles would cut their edges down instead.
        const SDL_Rect r{static_cast<int>(p.x), static_cast<int>(p.y), static_cast<int>(p.width),
                         static_cast<int>(p.height)};
        SDL_RenderFillRect(renderer_, &r);
        return;
    }
    const float angle = p.rotationDeg * 3.14159265358979f / 180.0f;
    // Corners are measured from the pivot, turned, then moved back by cx, cy. At 90 degrees cos is
    // 0 and sin is 1, so a corner 10 to the right of the pivot, (10, 0), goes to (0, 10), below
    // it.
    const float cs = std::cos(angle), sn = std::sin(angle);
    const float cx = p.x + p.pivotX, cy = p.y + p.pivotY;
    const float left = -p.pivotX, right = left + p.width, top = -p.pivotY, bottom = top + p.height;
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        // With y pointing down this turns clockwise on screen, as SDL_RenderCopyEx does.
        vertices[i].position = {cx + x * cs - y * sn, cy + x * sn + y * cs};
        vertices[i].color = colour;
        vertices[i].tex_coord = {0, 0};
    }
    // Two triangles that share the diagonal from top left to bottom right, as SDL's filled
    // rectangles cannot be turned.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void FrameRenderer::drawTexture(SDL_Texture* texture, const DrawStep& s) {
    const Rgba8 colour = s.colour;
    const Placement& p = s.placement;
    // Colour and alpha stay on the texture after the call, and one texture may serve several
    // steps, so both are set before each copy.
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    // Only a horizontal part can be chosen; the source starts at the top row.
    const SDL_Rect source{p.sourceX, 0, p.sourceWidth, p.sourceHeight};
    const SDL_FRect target{p.x, p.y, p.width, p.height};
    // Measured from the target's top left corner, not from the output's.
    const SDL_FPoint pivot{p.pivotX, p.pivotY};
    const int flip = (p.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (p.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, p.rotationDeg, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

// Made on first use and kept until resetTextures() or the destructor. If the surface or the
// texture fails, sparkle_ stays null and the next call tries again.
SDL_Texture* FrameRenderer::sparkle() {
    if (sparkle_) return sparkle_;
    constexpr int kSize = kSparkleSide;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    const std::vector<std::uint8_t>& alpha = sparkleAlpha();
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Rows are `pitch` bytes apart, which may be more than kSize * 4. Pixel (3, 2) starts
            // at byte 2 * pitch + 12, and RGBA32 puts red, green, blue and alpha in that byte
            // order on any machine.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            // White, so that the colour set in drawTexture() shows unchanged; the shape lies in
            // the alpha alone.
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha[static_cast<std::size_t>(y * kSize + x)];
        }
    }
    sparkle_ = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (sparkle_) {
        // Alpha blending, not additive: on the game's light backgrounds adding light would
        // wash a sparkle out to white.
        SDL_SetTextureBlendMode(sparkle_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(sparkle_, SDL_ScaleModeLinear);
    }
    return sparkle_;
}

}  // namespace engine
