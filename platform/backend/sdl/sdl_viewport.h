#pragma once
// Where the reference canvas lands on an output of any size: scaled to fit with its aspect
// kept, centred, with bars on the two sides that are left over.
#include <SDL.h>

#include "platform/scene/math.h"

namespace engine {

struct Viewport {
    float canvasWidth = 1334, canvasHeight = 750;
    int outputWidth = 1334, outputHeight = 750;  // real pixels of the target
    float scale = 1;                             // output pixels per canvas pixel
    float offsetX = 0, offsetY = 0;              // output pixel of the canvas origin

    static Viewport fit(int outputWidth, int outputHeight, float canvasWidth, float canvasHeight);

    Vec2 toOutput(float canvasX, float canvasY) const {
        return {offsetX + canvasX * scale, offsetY + canvasY * scale};
    }
    Vec2 toCanvas(float outputX, float outputY) const {
        return {(outputX - offsetX) / scale, (outputY - offsetY) / scale};
    }
    // The canvas in whole output pixels; everything drawn is clipped to it.
    SDL_Rect canvasRect() const;
};

}  // namespace engine
