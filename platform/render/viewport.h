#pragma once
// Where the reference canvas lands on an output of any size: scaled to fit with its aspect
// kept, centred, with bars on the two sides that are left over. Every home that draws (the
// desktop's SDL renderer, the page's canvas) uses this one fit; a phone's notch and rounded
// corners come in as insets the canvas is fitted inside, while the bars still reach under them.
#include "platform/backend/draw_list.h"
#include "platform/scene/math.h"

namespace engine {

// A rectangle of whole output pixels.
struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;

    bool empty() const { return w <= 0 || h <= 0; }
    int right() const { return x + w; }
    int bottom() const { return y + h; }
    long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
    bool intersects(const PixelRect& o) const {
        return !empty() && !o.empty() && x < o.right() && o.x < right() && y < o.bottom() &&
               o.y < bottom();
    }
    PixelRect intersection(const PixelRect& o) const;
    // The smallest rectangle holding both (an empty one adds nothing).
    PixelRect united(const PixelRect& o) const;
    bool operator==(const PixelRect&) const = default;
};

// Output pixels along each edge that the canvas keeps clear of.
struct Insets {
    int top = 0, right = 0, bottom = 0, left = 0;
    bool operator==(const Insets&) const = default;
};

struct Viewport {
    float canvasWidth = 1334, canvasHeight = 750;
    int outputWidth = 1334, outputHeight = 750;  // real pixels of the target
    float scale = 1;                             // output pixels per canvas pixel
    float offsetX = 0, offsetY = 0;              // output pixel of the canvas origin

    static Viewport fit(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight,
                        const Insets& insets = {});

    Vec2 toOutput(float canvasX, float canvasY) const {
        return {offsetX + canvasX * scale, offsetY + canvasY * scale};
    }
    Vec2 toCanvas(float outputX, float outputY) const {
        return {(outputX - offsetX) / scale, (outputY - offsetY) / scale};
    }
    // The canvas in whole output pixels; everything drawn is clipped to it.
    PixelRect canvasRect() const;
    bool operator==(const Viewport&) const = default;
};

// The output beyond the canvas on each side, in canvas pixels.
inline BarSizes barsOf(const Viewport& v) {
    if (!(v.scale > 0)) return {};
    const float right = (static_cast<float>(v.outputWidth) - v.offsetX) / v.scale - v.canvasWidth;
    const float bottom =
        (static_cast<float>(v.outputHeight) - v.offsetY) / v.scale - v.canvasHeight;
    return {v.offsetY / v.scale, right, bottom, v.offsetX / v.scale};
}

}  // namespace engine
