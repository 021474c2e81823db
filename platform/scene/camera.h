#pragma once
// The main camera: orthographic, centred on the world origin, looking at the reference canvas.
// Screen points are canvas pixels (origin top-left, y down); world y points up.
#include "platform/scene/math.h"

namespace engine {

struct Camera {
    float canvasWidth = 1334, canvasHeight = 750;
    float halfHeight = 5;  // world units from the centre to the top edge

    float pixelsPerUnit() const { return canvasHeight / (2 * halfHeight); }
    // A screen point at a depth becomes a world point; orthographic, so depth only sets z.
    Vec3 screenToWorld(Vec2 screen, float depth = 0) const {
        const float k = 1 / pixelsPerUnit();
        return {(screen.x - canvasWidth / 2) * k, (canvasHeight / 2 - screen.y) * k, depth};
    }
    Vec2 worldToScreen(Vec3 world) const {
        const float k = pixelsPerUnit();
        return {world.x * k + canvasWidth / 2, canvasHeight / 2 - world.y * k};
    }
    Affine2D worldToScreenMatrix() const {
        const float k = pixelsPerUnit();
        return {k, 0, 0, -k, canvasWidth / 2, canvasHeight / 2};
    }
};

}  // namespace engine
