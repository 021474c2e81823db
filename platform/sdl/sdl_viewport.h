#pragma once
// The shared fit of the canvas, in SDL's own rectangle type where SDL needs one.
#include <SDL.h>

#include "platform/render/viewport.h"

namespace engine {

inline SDL_Rect toSdl(const PixelRect& r) {
    return {r.x, r.y, r.w, r.h};
}

}  // namespace engine
