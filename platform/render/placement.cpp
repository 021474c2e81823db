/*
 * Turns draw commands in canvas units into output pixels, using only the command and the viewport
 * and keeping no state. The size functions choose the raster to ask for, the place functions turn
 * the command and the raster's real size into a Placement, and the reach functions turn that into
 * a clipped box of touched pixels. A sourceWidth of zero carries "nothing shows" from the place
 * functions to the reach functions.
 */
#include "platform/render/placement.h"

#include <algorithm>
#include <cmath>

namespace engine {

std::uint8_t colourByte(float value) {
    // Clamped before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which
    // rounds to 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

Rgba8 colourBytes(Color c) {
    return {colourByte(c.r), colourByte(c.g), colourByte(c.b), colourByte(c.a)};
}

Color barColour(Color background) {
    // Blue loses most, which tints the bars slightly warm: white becomes bytes 219, 214, 204.
    // Alpha is 1 whatever the background's is.
    return {background.r * 0.86f, background.g * 0.84f, background.b * 0.80f, 1};
}

bool turned(float degrees) {
    // Whole turns such as 360 or -720 leave no remainder, so they keep the whole-pixel path of an
    // unturned rectangle.
    return std::fmod(degrees, 360.0f) != 0.0f;
}

int outputPixels(float canvasLength, const Viewport& v) {
    return static_cast<int>(std::lround(std::fabs(canvasLength) * v.scale));
}

int particleSide(int pixels) {
    // 100 pixels give 128; the doubling stops at 8192, so a larger request gets a raster smaller
    // than its drawn size.
    int side = 8;
    while (side < pixels && side < (1 << 13)) side *= 2;
    return side;
}

RasterSize rasterSizeFor(const DrawCommand& c, const Viewport& v) {
    RasterSize s{outputPixels(c.width, v), outputPixels(c.height, v)};
    // Tested before the particle step, which would lift a side that rounded to zero up to 8 and
    // make a raster for something invisible.
    if (s.empty()) return {};
    if (c.kind == DrawCommand::Kind::Particle) s = {particleSide(s.width), particleSide(s.height)};
    return s;
}

RasterSize rasterSizeFor(const PictureUse& p, const Viewport& v) {
    const RasterSize s{outputPixels(p.width, v), outputPixels(p.height, v)};
    return s.empty() ? RasterSize{} : s;
}

bool Placement::scaled() const {
    return sourceWidth <= 0 || static_cast<float>(sourceWidth) != width ||
           static_cast<float>(sourceHeight) != height;
}

Placement placePicture(const DrawCommand& c, const Viewport& v, int rasterWidth, int rasterHeight) {
    Placement p;
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0 || rasterWidth <= 0 || rasterHeight <= 0) return p;
    p.mirrorX = c.width < 0;
    p.mirrorY = c.height < 0;
    p.sourceWidth = rasterWidth;
    p.sourceHeight = rasterHeight;
    float shown = 1;
    if (fill < 1) {
        // At least one column is kept, so a tiny fill still shows. The shown share is then taken
        // from the whole columns: a 10 pixel raster filled to 0.33 gives 3 columns and a share of
        // 0.3, so the target shrinks by the same ratio as the source and the picture is not
        // stretched.
        p.sourceWidth =
            std::max(1, static_cast<int>(std::lround(static_cast<float>(rasterWidth) * fill)));
        shown = static_cast<float>(p.sourceWidth) / static_cast<float>(rasterWidth);
        // Mirrored, the left of the rectangle shows the right of the picture.
        if (p.mirrorX) p.sourceX = rasterWidth - p.sourceWidth;
    }
    // Rounded the same way as outputPixels, so the raster rasterSizeFor asks for a still picture
    // fits without resampling.
    const float w = std::round(std::fabs(c.width) * v.scale);
    const float h = std::round(std::fabs(c.height) * v.scale);
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    p.x = std::round(centre.x - w / 2);
    p.y = std::round(centre.y - h / 2);
    p.width = w * shown;
    p.height = h;
    // Measured from the rounded corner to the unrounded centre: centre 50.3 and width 20 put the
    // corner at 40 and the pivot at 10.3. A partly filled picture therefore still turns about the
    // centre of the whole.
    p.pivotX = centre.x - p.x;
    p.pivotY = centre.y - p.y;
    p.rotationDeg = c.rotationDeg;
    return p;
}

Placement placeRect(const DrawCommand& c, const Viewport& v) {
    Placement p;
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (fill <= 0) return p;
    const float w = std::fabs(c.width) * v.scale, h = std::fabs(c.height) * v.scale;
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    p.rotationDeg = c.rotationDeg;
    if (!turned(c.rotationDeg)) {
        p.x = std::round(centre.x - w / 2);
        p.y = std::round(centre.y - h / 2);
        // The width is the gap between two rounded edges, not a rounded width. A panel ending at
        // 10.4 and one starting there both use 10.
        p.width = std::round(centre.x - w / 2 + w * fill) - p.x;
        p.height = std::round(centre.y + h / 2) - p.y;
    } else {
        p.x = centre.x - w / 2;
        p.y = centre.y - h / 2;
        p.width = w * fill;
        p.height = h;
        // Half the full width, not the filled width, so a bar keeps its turning point while it
        // fills.
        p.pivotX = w / 2;
        p.pivotY = h / 2;
    }
    // A thin unturned rectangle can vanish here: edges at 10.1 and 10.4 both round to 10. The
    // negated tests also reject NaN.
    if (!(p.width > 0) || !(p.height > 0)) return {};
    // No raster is involved; the nonzero source only marks the rectangle as visible.
    p.sourceWidth = p.sourceHeight = 1;
    return p;
}

Placement placeText(const DrawCommand& c, const Viewport& v, int textWidth, int textHeight,
                    TextAlign align) {
    Placement p;
    if (textWidth <= 0 || textHeight <= 0) return p;
    const float boxWidth = std::fabs(c.width) * v.scale;
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    const float w = static_cast<float>(textWidth), h = static_cast<float>(textHeight);
    // The box only positions the text and never stretches it. With a box 200 wide centred at 300
    // and a text 80 wide, x is 260 centred, 200 left and 320 right.
    float x = centre.x - w / 2;
    if (align == TextAlign::Left) x = centre.x - boxWidth / 2;
    if (align == TextAlign::Right) x = centre.x + boxWidth / 2 - w;
    p.sourceWidth = textWidth;
    p.sourceHeight = textHeight;
    p.x = std::round(x);
    p.y = std::round(centre.y - h / 2);
    p.width = w;
    p.height = h;
    // The pivot is the command's centre, so text aligned to an edge turns about the middle of its
    // box, not its own middle.
    p.pivotX = centre.x - p.x;
    p.pivotY = centre.y - p.y;
    p.rotationDeg = c.rotationDeg;
    return p;
}

int textPixels(const DrawCommand& c, const Viewport& v) {
    return std::clamp(static_cast<int>(std::lround(c.fontSize * v.scale)), 0, kMaxFontPixels);
}

int textWrapWidth(const DrawCommand& c, const Viewport& v) {
    return outputPixels(c.width, v);
}

int textBoxHeight(const DrawCommand& c, const Viewport& v) {
    return outputPixels(c.height, v);
}

namespace {

// The box of a rectangle turned about a point, in whole pixels with a pixel to spare.
PixelRect turnedBox(float left, float top, float width, float height, float pivotX, float pivotY,
                    float degrees, const PixelRect& clip) {
    float minX = left, minY = top, maxX = left + width, maxY = top + height;
    if (turned(degrees)) {
        const float angle = degrees * 3.14159265358979f / 180.0f;
        const float cs = std::cos(angle), sn = std::sin(angle);
        const float cx = left + pivotX, cy = top + pivotY;
        // Corners relative to the pivot; the loops turn all four and keep the extremes. A 100 x 20
        // box turned 90 degrees about its centre becomes 20 x 100.
        const float xs[2] = {left - cx, left + width - cx}, ys[2] = {top - cy, top + height - cy};
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        for (float x : xs) {
            for (float y : ys) {
                const float ox = cx + x * cs - y * sn, oy = cy + x * sn + y * cs;
                minX = std::min(minX, ox), maxX = std::max(maxX, ox);
                minY = std::min(minY, oy), maxY = std::max(maxY, oy);
            }
        }
    }
    // Must come before the casts below, since converting NaN to int is undefined. Summing the
    // extremes lets one test catch any that is infinite or NaN.
    if (!(maxX > minX) || !(maxY > minY) || !std::isfinite(minX + minY + maxX + maxY)) return {};
    const float limit = 1e7f;  // far outside any output, and still a whole int
    // Edges at 10.2 and 20.7 become 9 and 22.
    const int x0 = static_cast<int>(std::clamp(std::floor(minX) - 1, -limit, limit));
    const int y0 = static_cast<int>(std::clamp(std::floor(minY) - 1, -limit, limit));
    const int x1 = static_cast<int>(std::clamp(std::ceil(maxX) + 1, -limit, limit));
    const int y1 = static_cast<int>(std::clamp(std::ceil(maxY) + 1, -limit, limit));
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.intersection(clip);
}

}  // namespace

PixelRect reach(const Placement& p, const Viewport& v) {
    if (p.sourceWidth <= 0) return {};
    return turnedBox(p.x, p.y, p.width, p.height, p.pivotX, p.pivotY, p.rotationDeg,
                     v.canvasRect());
}

PixelRect bandReach(const Placement& p, const Viewport& v) {
    if (p.sourceWidth <= 0) return {};
    return turnedBox(p.x, p.y, p.width, p.height, p.pivotX, p.pivotY, p.rotationDeg,
                     {0, 0, v.outputWidth, v.outputHeight});
}

PixelRect rectReach(const DrawCommand& c, const Viewport& v) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    // An alpha that rounds to byte 0, such as 0.001, counts as invisible, so it damages nothing.
    if (fill <= 0 || colourByte(c.color.a) == 0) return {};
    const float w = std::fabs(c.width) * v.scale, h = std::fabs(c.height) * v.scale;
    const Vec2 centre = v.toOutput(c.centerX, c.centerY);
    // Uses the exact edges even where placeRect rounds them; that moves an edge by half a pixel at
    // most, which the spare pixel in turnedBox covers.
    return turnedBox(centre.x - w / 2, centre.y - h / 2, w * fill, h, w / 2, h / 2, c.rotationDeg,
                     c.band ? PixelRect{0, 0, v.outputWidth, v.outputHeight} : v.canvasRect());
}

}  // namespace engine
