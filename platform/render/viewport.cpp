/*
 * Fits a canvas of fixed proportions into an output of any size and does the rectangle arithmetic
 * that goes with it. Viewport::fit() takes the insets off the output, picks one scale for both
 * axes and centres the result; canvasRect() then turns that scale and offset into whole pixels.
 * Both work on plain values and share no other state.
 */
#include "platform/render/viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

PixelRect PixelRect::intersection(const PixelRect& o) const {
    const int left = std::max(x, o.x), top = std::max(y, o.y);
    const int r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Rectangles that only touch share no pixel: a right edge at 10 against a left edge at 10
    // gives the empty rectangle.
    if (r <= left || b <= top) return {};
    return {left, top, r - left, b - top};
}

PixelRect PixelRect::united(const PixelRect& o) const {
    // Empty rectangles are set aside first, since their position would otherwise stretch the
    // result towards it.
    if (o.empty()) return *this;
    if (empty()) return o;
    const int left = std::min(x, o.x), top = std::min(y, o.y);
    return {left, top, std::max(right(), o.right()) - left, std::max(bottom(), o.bottom()) - top};
}

Viewport Viewport::fit(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight,
                       const Insets& insets) {
    Viewport v;
    v.canvasWidth = canvasWidth > 0 ? canvasWidth : 1334;
    v.canvasHeight = canvasHeight > 0 ? canvasHeight : 750;
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    // Insets that would leave no room on an axis are not kept to: a game under a notch beats
    // no game at all.
    auto room = [](int size, int before, int after, int& start) {
        // Negative insets count as 0. For a size of 1000, insets 100 and 50 give start 100 and
        // room 850, while 600 and 400 leave nothing, so the full 1000 is used from 0.
        before = std::max(before, 0), after = std::max(after, 0);
        const bool fits = before + after < size;
        start = fits ? before : 0;
        return fits ? size - before - after : size;
    };
    int left = 0, top = 0;
    const int innerWidth = room(v.outputWidth, insets.left, insets.right, left);
    const int innerHeight = room(v.outputHeight, insets.top, insets.bottom, top);
    // The smaller ratio wins so that both axes fit: 1334x750 in 2668x1000 gives min(2, 1.333), a
    // picture about 1778.67 wide and an offsetX of 445.
    v.scale = std::min(static_cast<float>(innerWidth) / v.canvasWidth,
                       static_cast<float>(innerHeight) / v.canvasHeight);
    // Whole-pixel offsets keep a picture rasterised at its exact size on the pixel grid.
    v.offsetX = static_cast<float>(left) +
                std::round((static_cast<float>(innerWidth) - v.canvasWidth * v.scale) / 2);
    v.offsetY = static_cast<float>(top) +
                std::round((static_cast<float>(innerHeight) - v.canvasHeight * v.scale) / 2);
    return v;
}

PixelRect Viewport::canvasRect() const {
    // fit() has already rounded the offsets, so the casts lose nothing there. The size is rounded
    // too, then capped so the rectangle does not pass the output's right or bottom edge.
    const int x = static_cast<int>(offsetX), y = static_cast<int>(offsetY);
    const int w = std::min(static_cast<int>(std::lround(canvasWidth * scale)), outputWidth - x);
    const int h = std::min(static_cast<int>(std::lround(canvasHeight * scale)), outputHeight - y);
    return {x, y, w, h};
}

}  // namespace engine
