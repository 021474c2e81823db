#pragma once
// Flattens the world into what a backend draws: active objects in tree order, their
// pictures and texts placed on the canvas, then the particles.
#include <functional>

#include "platform/backend/draw_list.h"

namespace engine {

class World;
class GameObject;

// Overlays (the local ad layer) add their commands after the scene's.
using DrawOverlay = std::function<void(DrawList&)>;

DrawList buildDrawList(const World& world, const DrawOverlay& overlay = {});
void buildDrawList(const World& world, DrawList& out, const DrawOverlay& overlay = {});

// The pictures and texts of one object and its active children as the frame would draw them,
// appended to `out`: for an overlay that shows a copy of the object elsewhere.
void appendObjectDrawing(const World& world, const GameObject& object,
                         std::vector<DrawCommand>& out);

}  // namespace engine
