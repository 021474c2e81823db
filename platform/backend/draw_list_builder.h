#pragma once
// Flattens the world into what a backend draws: active objects in tree order, their
// pictures and texts placed on the canvas, then the particles.
#include <functional>

#include "platform/backend/draw_list.h"

namespace engine {

class World;

// Overlays (the local ad layer) add their commands after the scene's.
using DrawOverlay = std::function<void(DrawList&)>;

DrawList buildDrawList(const World& world, const DrawOverlay& overlay = {});
void buildDrawList(const World& world, DrawList& out, const DrawOverlay& overlay = {});

}  // namespace engine
