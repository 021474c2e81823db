/*
 * Fits the canvas into the output at one scale for both axes, centred, with bars taking the rest.
 */
#include "platform/backend/sdl/sdl_viewport.h"

#include <algorithm>
#include <cmath>

namespace engine {

Viewport Viewport::fit(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight) {
    Viewport v;
    v.canvasWidth = canvasWidth > 0 ? canvasWidth : 1334;
    v.canvasHeight = canvasHeight > 0 ? canvasHeight : 750;
    v.outputWidth = std::max(outputWidth, 1);
    v.outputHeight = std::max(outputHeight, 1);
    // The tighter axis decides: a 1000 x 500 canvas in a 2000 x 750 output could scale by 2 or
    // 1.5, takes 1.5 and leaves 250 pixels on each side.
    v.scale = std::min(static_cast<float>(v.outputWidth) / v.canvasWidth,
                       static_cast<float>(v.outputHeight) / v.canvasHeight);
    // Whole-pixel offsets keep a picture rasterised at its exact size on the pixel grid.
    v.offsetX = std::round((static_cast<float>(v.outputWidth) - v.canvasWidth * v.scale) / 2);
    v.offsetY = std::round((static_cast<float>(v.outputHeight) - v.canvasHeight * v.scale) / 2);
    return v;
}

SDL_Rect Viewport::canvasRect() const {
    const int x = static_cast<int>(offsetX), y = static_cast<int>(offsetY);
    // The cap keeps the right edge inside the output whatever the rounding.
    const int w = std::min(static_cast<int>(std::lround(canvasWidth * scale)), outputWidth - x);
    const int h = std::min(static_cast<int>(std::lround(canvasHeight * scale)), outputHeight - y);
    return {x, y, w, h};
}

}  // namespace engine
