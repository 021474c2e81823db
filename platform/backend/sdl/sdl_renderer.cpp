/*
 * Paints one frame's draw commands onto an SDL renderer: side bars and background first, then the
 * commands in list order, so later ones cover earlier ones. A first pass over the list gathers the
 * picture sizes the frame needs and hands them to the picture cache as one batch; a second pass
 * looks them up and draws. Sizes must be rounded alike in both passes, or the lookup asks for a
 * raster that was not prepared. Tint and alpha are set again before each textured copy, since one
 * texture can serve several commands.
 */
#include "platform/backend/sdl/sdl_renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

// Clamping first keeps an out-of-range value from wrapping in the cast to Uint8; 0.5 gives 127.5,
// which rounds to 128.
Uint8 channel(float value) {
    return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

SDL_Color bytes(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Whole turns such as 720 or -360 count as unturned, so drawRect can use a plain rectangle for
// them.
bool turned(float degrees) {
    return std::fmod(degrees, 360.0f) != 0.0f;
}

// Particles shrink as they age and are born at random sizes, so nearly every frame would ask
// for a picture size never made before. They are rasterised at the next power of two instead
// and drawn scaled down: a few rasters per picture, made once, and a small moving sparkle
// scaled by less than half looks the same.
int particleSide(int pixels) {
    // Sides run from 8 to 8192: 100 gives 128, and anything above 8192 is drawn scaled up from
    // that size.
    int side = 8;
    while (side < pixels && side < (1 << 13)) side *= 2;
    return side;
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
}

// The renderer must still exist here: SDL_DestroyRenderer frees its textures too, and destroying
// sparkle_ after that would touch freed memory.
FrameRenderer::~FrameRenderer() {
    if (sparkle_) SDL_DestroyTexture(sparkle_);
}

void FrameRenderer::resetTextures() {
    pictures_.clear();
    texts_.clear();
    if (sparkle_) SDL_DestroyTexture(sparkle_);
    // Null makes sparkle() build the texture again when next needed, and keeps the destructor from
    // destroying it twice.
    sparkle_ = nullptr;
}

// Darkens blue the most, so the bars come out slightly warmer than the background: white becomes
// 219, 214, 204.
Color FrameRenderer::barColor(Color background) {
    return {background.r * 0.86f, background.g * 0.84f, background.b * 0.80f, 1};
}

void FrameRenderer::draw(const DrawList& frame, const Viewport& v) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    const SDL_Color bars = bytes(barColor(frame.clear));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer_);

    const SDL_Rect canvas = v.canvasRect();
    const SDL_Color background = bytes(frame.clear);
    SDL_SetRenderDrawColor(renderer_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(renderer_, &canvas);

    // From here on, a command that reaches past the canvas cannot paint over the bars.
    SDL_RenderSetClipRect(renderer_, &canvas);
    // Pictures seen for the first time are rasterised together, on several threads.
    wanted_.clear();
    for (const DrawCommand& c : frame.commands) {
        // Written as !(a > 0) so that a NaN alpha is skipped as well. Rectangles use no texture,
        // texts have their own cache, and an empty picture name ends in drawRect or sparkle().
        if (!(c.color.a > 0) || c.picture.empty() || c.kind == DrawCommand::Kind::Text ||
            c.kind == DrawCommand::Kind::Rect)
            continue;
        int w = static_cast<int>(std::lround(std::fabs(c.width) * v.scale));
        int h = static_cast<int>(std::lround(std::fabs(c.height) * v.scale));
        if (w <= 0 || h <= 0) continue;
        // Must match the sides drawPicture looks up: a particle of 20 by 30 pixels is prepared at
        // 32 by 32.
        if (c.kind == DrawCommand::Kind::Particle) w = particleSide(w), h = particleSide(h);
        wanted_.emplace_back(c.picture, w, h);
    }
    pictures_.prepare(wanted_);
    for (const DrawCommand& c : frame.commands) {
        if (!(c.color.a > 0)) continue;
        switch (c.kind) {
            case DrawCommand::Kind::Rect:
                drawRect(c, v);
                break;
            case DrawCommand::Kind::Text:
                drawText(c, v);
                break;
            case DrawCommand::Kind::Image:
            case DrawCommand::Kind::Particle:
                drawPicture(c, v);
                break;
        }
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    pictures_.endFrame();
    texts_.endFrame();
}

// The sizes hold for this viewport's scale only: a picture 100 wide is requested at 150 for a
// scale of 1.5, and a later frame at another scale looks for a different raster. Sizes that round
// to zero or below are left out.
void FrameRenderer::expectPictures(const std::vector<PictureUse>& pictures, const Viewport& v) {
    std::vector<std::tuple<std::string, int, int>> wanted;
    for (const PictureUse& p : pictures) {
        // The same rounding as drawPicture, or the raster made ahead would miss by a pixel.
        const int w = static_cast<int>(std::lround(p.width * v.scale));
        const int h = static_cast<int>(std::lround(p.height * v.scale));
        if (w > 0 && h > 0) wanted.emplace_back(p.picture, w, h);
    }
    pictures_.prefetch(wanted);
}

void FrameRenderer::drawRect(const DrawCommand& c, const Viewport& v) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    const SDL_Color colour = bytes(c.color);
    // An alpha of 0.001 passes the test in draw() but rounds to 0 here, so there is nothing to
    // paint.
    if (fill <= 0 || colour.a == 0) return;
    const float w = std::fabs(c.width) * v.scale, h = std::fabs(c.height) * v.scale;
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    // Set ahead of the branch because both ways use it: SDL_RenderGeometry without a texture
    // blends by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    if (!turned(c.rotationDeg)) {
        const SDL_FRect r{centre.x - w / 2, centre.y - h / 2, w * fill, h};
        SDL_SetRenderDrawColor(renderer_, colour.r, colour.g, colour.b, colour.a);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    const float angle = c.rotationDeg * 3.14159265358979f / 180.0f;
    const float cs = std::cos(angle), sn = std::sin(angle);
    // Corners are measured from the centre of the whole rectangle, so a partly filled bar turns
    // about the same point as a full one. With w 200 and fill 0.25, left is -100 and right is -50.
    const float left = -w / 2, right = left + w * fill, top = -h / 2, bottom = h / 2;
    const float corners[4][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        const float x = corners[i][0], y = corners[i][1];
        // With y pointing down this turns clockwise on screen, as SDL_RenderCopyEx does.
        vertices[i].position = {centre.x + x * cs - y * sn, centre.y + x * sn + y * cs};
        vertices[i].color = colour;
        vertices[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, vertices, 4, indices, 6);
}

void FrameRenderer::drawPicture(const DrawCommand& c, const Viewport& v) {
    const bool particle = c.kind == DrawCommand::Kind::Particle;
    if (c.picture.empty() && !particle) {
        // An image with no picture is its rectangle filled with its tint, so that a plain panel
        // needs no picture file.
        drawRect(c, v);
        return;
    }
    const int w = static_cast<int>(std::lround(std::fabs(c.width) * v.scale));
    const int h = static_cast<int>(std::lround(std::fabs(c.height) * v.scale));
    if (w <= 0 || h <= 0) return;
    // A null raster means different things by kind: a particle falls back to the sparkle, while an
    // image is not drawn at all. A particle without a picture name skips the lookup.
    const PictureCache::Raster* raster =
        c.picture.empty() ? nullptr
        : particle        ? pictures_.find(c.picture, particleSide(w), particleSide(h))
                          : pictures_.find(c.picture, w, h);
    if (raster) {
        drawTexture(raster->texture, raster->width, raster->height, c, v);
    } else if (particle) {
        // A sparkle is still worth showing when its picture is missing.
        if (SDL_Texture* fallback = sparkle()) drawTexture(fallback, 64, 64, c, v);
    }
}

void FrameRenderer::drawTexture(SDL_Texture* texture, int textureWidth, int textureHeight,
                                const DrawCommand& c, const Viewport& v) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0) return;
    const SDL_Color colour = bytes(c.color);
    if (colour.a == 0) return;
    SDL_SetTextureColorMod(texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(texture, colour.a);

    const bool mirrorX = c.width < 0, mirrorY = c.height < 0;
    SDL_Rect source{0, 0, textureWidth, textureHeight};
    float shown = 1;
    if (fill < 1) {
        // At least one column is kept, and the drawn share is then recomputed from whole columns
        // so the picture is not stretched: 10 columns at fill 0.33 keep 3, and shown becomes 0.3.
        source.w =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(textureWidth) * fill)));
        shown = static_cast<float>(source.w) / static_cast<float>(textureWidth);
        // Mirrored, the left of the rectangle shows the right of the picture.
        if (mirrorX) source.x = textureWidth - source.w;
    }
    const float w = std::round(std::fabs(c.width) * v.scale);
    const float h = std::round(std::fabs(c.height) * v.scale);
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    // Whole-pixel corners keep a picture rasterised at its drawn size from being resampled.
    const SDL_FRect target{std::round(centre.x - w / 2), std::round(centre.y - h / 2), w * shown,
                           h};
    // SDL measures the pivot from the target's corner. Taking it from the unrounded centre keeps a
    // cropped or mirrored picture turning about the centre of its full rectangle.
    const SDL_FPoint pivot{centre.x - target.x, centre.y - target.y};
    const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(renderer_, texture, &source, &target, c.rotationDeg, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void FrameRenderer::drawText(const DrawCommand& c, const Viewport& v) {
    // The font size is in output pixels, so glyphs are rasterised at the size they are shown and
    // the copy below needs no scaling.
    const int pixelSize = static_cast<int>(std::lround(c.fontSize * v.scale));
    const float boxWidth = std::fabs(c.width) * v.scale;
    const TextCache::Rendered* text =
        texts_.find(c.text, pixelSize, static_cast<int>(std::lround(boxWidth)), c.align);
    if (!text) return;
    const SDL_Color colour = bytes(c.color);
    SDL_SetTextureColorMod(text->texture, colour.r, colour.g, colour.b);
    SDL_SetTextureAlphaMod(text->texture, colour.a);

    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    const float w = static_cast<float>(text->width), h = static_cast<float>(text->height);
    // Alignment places the text block within the command's box. With the centre at 500, a box 200
    // wide and text 80 wide, x is 460 centred, 400 left and 520 right.
    float x = centre.x - w / 2;
    if (c.align == TextAlign::Left) x = centre.x - boxWidth / 2;
    if (c.align == TextAlign::Right) x = centre.x + boxWidth / 2 - w;
    const SDL_FRect target{std::round(x), std::round(centre.y - h / 2), w, h};
    // Text turns about the centre of its box, not of the text block; in the left-aligned case
    // above pivot.x is 100.
    const SDL_FPoint pivot{centre.x - target.x, centre.y - target.y};
    SDL_RenderCopyExF(renderer_, text->texture, nullptr, &target, c.rotationDeg, &pivot,
                      SDL_FLIP_NONE);
}

// Built on first use and then kept. If the surface or texture cannot be made it returns null and
// sparkle_ stays null, so the next call tries again.
SDL_Texture* FrameRenderer::sparkle() {
    if (sparkle_) return sparkle_;
    constexpr int kSize = 64;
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
            // Each ray is thin across its direction, down to about 0.37 at 0.063 from the axis,
            // and fades linearly to nothing at the picture's edge.
            const float rayX = std::exp(-dy * dy / 0.004f) * std::max(0.0f, 1 - std::fabs(dx));
            const float rayY = std::exp(-dx * dx / 0.004f) * std::max(0.0f, 1 - std::fabs(dy));
            const float a = std::clamp(glow + 0.9f * (rayX + rayY), 0.0f, 1.0f);
            // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond kSize * 4.
            Uint8* p = pixels + y * surface->pitch + x * 4;
            // White lets the colour mod in drawTexture tint it to any colour. RGBA32 fixes the
            // byte order on every platform, so p[3] is alpha.
            p[0] = p[1] = p[2] = 255;
            p[3] = channel(a);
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
