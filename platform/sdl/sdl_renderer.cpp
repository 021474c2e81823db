#include "platform/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// The sparkle drawn for a particle whose picture is missing.
constexpr int kSparkleSide = 64;

SDL_Color bytes(Color c) {
    const Rgba8 b = colourBytes(c);
    return {b.r, b.g, b.b, b.a};
}

}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log)
    : FrameRenderer(renderer, std::move(assets), std::move(log), Options{}) {}

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, AssetPaths assets, SdlLog log, Options options)
    : renderer_(renderer),
      log_(std::move(log)),
      pictures_(renderer, assets, log_),
      texts_(renderer, assets, log_) {
    pictures_.setExact(options.exactRasters);
    onlyChanges_ = options.onlyChanges;
}

FrameRenderer::~FrameRenderer() {
    if (sparkle_) SDL_DestroyTexture(sparkle_);
}

void FrameRenderer::resetTextures() {
    pictures_.clear();
    texts_.clear();
    if (sparkle_) SDL_DestroyTexture(sparkle_);
    sparkle_ = nullptr;
    tracker_.forget();
}

void FrameRenderer::draw(const DrawList& frame, const Viewport& v) {
    // Pictures seen for the first time are rasterised together, on several threads.
    wanted_.clear();
    for (const DrawCommand& c : frame.commands) {
        if (!(c.color.a > 0) || c.picture.empty() || c.kind == DrawCommand::Kind::Text ||
            c.kind == DrawCommand::Kind::Rect)
            continue;
        const RasterSize size = rasterSizeFor(c, v);
        if (!size.empty()) wanted_.push_back({c.picture, size.width, size.height});
    }
    pictures_.prepare(wanted_);

    language_ = frame.language;
    resolved_.clear();
    planned_.clear();
    for (const DrawCommand& c : frame.commands) {
        const Resolved r = resolve(c, v);
        PlannedCommand p;
        if (r.from == Resolved::From::Rect) {
            p.reach = rectReach(c, v);
        } else if (r.from != Resolved::From::Nothing) {
            p.reach = reach(r.placement, v);
            p.source = (static_cast<std::int64_t>(r.placement.sourceWidth) << 32) |
                       static_cast<std::int64_t>(r.placement.sourceHeight);
            // The software renderer resamples only the part of a scaled copy inside the clip,
            // starting from a rounded source corner; a turned copy is scaled whole first.
            p.drawnWhole = r.placement.scaled() && !turned(r.placement.rotationDeg);
        }
        resolved_.push_back(r);
        planned_.push_back(p);
    }
    damage_ = onlyChanges_ ? tracker_.update(frame, v, planned_) : Damage{};

    const PixelRect canvas = v.canvasRect();
    const SDL_Color background = bytes(frame.clear);
    std::vector<PixelRect> regions = damage_.regions;
    if (damage_.full) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        const SDL_Color bars = bytes(barColour(frame.clear));
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
        SDL_RenderClear(renderer_);
        // The background reaching into the bars, drawn unclipped: it lies wholly outside the
        // canvas, which is drawn over it next.
        if (!canvas.empty() && (canvas.w < v.outputWidth || canvas.h < v.outputHeight))
            for (std::size_t i = 0; i < frame.commands.size(); ++i)
                if (frame.commands[i].band) drawCommand(frame.commands[i], resolved_[i], v);
        regions = {canvas};
    }
    for (const PixelRect& region : regions) {
        const SDL_Rect clip = toSdl(region.intersection(canvas));
        if (clip.w <= 0 || clip.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
        SDL_RenderFillRect(renderer_, &clip);
        for (std::size_t i = 0; i < frame.commands.size(); ++i)
            if (!frame.commands[i].band && planned_[i].reach.intersects(region))
                drawCommand(frame.commands[i], resolved_[i], v);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.endFrame();
    texts_.endFrame();
}

FrameRenderer::Resolved FrameRenderer::resolve(const DrawCommand& c, const Viewport& v) {
    Resolved r;
    if (colourByte(c.color.a) == 0) return r;
    const bool particle = c.kind == DrawCommand::Kind::Particle;
    if (c.kind == DrawCommand::Kind::Rect ||
        (c.kind == DrawCommand::Kind::Image && c.picture.empty())) {
        // A picture-less image is a plain tinted rectangle.
        r.from = Resolved::From::Rect;
        return r;
    }
    if (c.kind == DrawCommand::Kind::Text) {
        const TextFace face = faceOf(c, language_);
        const TextAlign align = alignmentOf(c, face);
        const TextCache::Rendered* text = texts_.find(c.text, textPixels(c, v), textWrapWidth(c, v),
                                                      textBoxHeight(c, v), align, face);
        if (!text) return r;
        r.from = Resolved::From::Text;
        r.placement = placeText(c, v, text->width, text->height, align);
        return r;
    }
    const RasterSize size = rasterSizeFor(c, v);
    if (size.empty()) return r;
    const PictureCache::Raster* raster =
        c.picture.empty() ? nullptr : pictures_.find(c.picture, size.width, size.height);
    if (raster) {
        r.from = Resolved::From::Picture;
        r.placement = placePicture(c, v, raster->width, raster->height);
    } else if (particle && sparkle()) {
        // A sparkle is still worth showing when its picture is missing.
        r.from = Resolved::From::Sparkle;
        r.placement = placePicture(c, v, kSparkleSide, kSparkleSide);
    }
    if (r.placement.sourceWidth <= 0) r.from = Resolved::From::Nothing;
    return r;
}

void FrameRenderer::drawCommand(const DrawCommand& c, const Resolved& r, const Viewport& v) {
    switch (r.from) {
        case Resolved::From::Nothing:
            return;
        case Resolved::From::Rect:
            drawRect(c, v);
            return;
        case Resolved::From::Sparkle:
            drawTexture(sparkle(), c, r.placement);
            return;
        case Resolved::From::Text:
            // Found in resolve() this frame: texts stay until the frame ends.
            if (const TextFace face = faceOf(c, language_);
                const TextCache::Rendered* text =
                    texts_.find(c.text, textPixels(c, v), textWrapWidth(c, v), textBoxHeight(c, v),
                                alignmentOf(c, face), face))
                drawTexture(text->texture, c, r.placement);
            return;
        case Resolved::From::Picture: {
            const RasterSize size = rasterSizeFor(c, v);
            // The same find as in resolve(): it gives the same raster, now safe to hold.
            if (const PictureCache::Raster* raster =
                    pictures_.find(c.picture, size.width, size.height))
                drawTexture(raster->texture, c, r.placement);
            return;
        }
    }
}

void FrameRenderer::expectPictures(const std::vector<PictureUse>& pictures, const Viewport& v) {
    std::vector<RasterKey> wanted;
    for (const PictureUse& p : pictures) {
        // The same rounding as a drawn picture, or the raster made ahead would miss by a pixel.
        const int w = outputPixels(p.width, v), h = outputPixels(p.height, v);
        if (w > 0 && h > 0) wanted.push_back({p.picture, w, h});
    }
    pictures_.prefetch(wanted);
}

void FrameRenderer::drawRect(const DrawCommand& c, const Viewport& v) {
    const SDL_Color colour = bytes(c.color);
    const Placement p = placeRect(c, v);
    if (p.sourceWidth <= 0 || colour.a == 0) return;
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
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void FrameRenderer::drawTexture(SDL_Texture* texture, const DrawCommand& c, const Placement& p) {
    const SDL_Color colour = bytes(c.color);
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);
    const SDL_Rect source{p.sourceX, 0, p.sourceWidth, p.sourceHeight};
    const SDL_FRect target{p.x, p.y, p.width, p.height};
    const SDL_FPoint pivot{p.pivotX, p.pivotY};
    const int flip = (p.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (p.mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, p.rotationDeg, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

SDL_Texture* FrameRenderer::sparkle() {
    if (sparkle_) return sparkle_;
    constexpr int kSize = kSparkleSide;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    // A soft round glow crossed by two thin rays: reads as a twinkle at any size.
    auto* pixels = static_cast<Uint8*>(surface->pixels);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const float dx = (static_cast<float>(x) + 0.5f) / kSize * 2 - 1;
            const float dy = (static_cast<float>(y) + 0.5f) / kSize * 2 - 1;
            const float glow = std::exp(-(dx * dx + dy * dy) / 0.09f);
            const float rayX = std::exp(-dy * dy / 0.004f) * std::max(0.0f, 1 - std::fabs(dx));
            const float rayY = std::exp(-dx * dx / 0.004f) * std::max(0.0f, 1 - std::fabs(dy));
            const float a = std::clamp(glow + 0.9f * (rayX + rayY), 0.0f, 1.0f);
            Uint8* p = pixels + y * surface->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = colourByte(a);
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
