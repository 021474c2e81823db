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

// Before the scene's and the overlays' commands come the band copies of what covers the whole
// canvas (see bandCopiesOf).
DrawList buildDrawList(const World& world, const DrawOverlay& overlay = {});
void buildDrawList(const World& world, DrawList& out, const DrawOverlay& overlay = {});

// The frame's pictures and plain rectangles that cover the whole canvas (the scene's background,
// and a panel's or an advert's dimming over it), each mirrored across every edge of the canvas, for
// the bars: a mirror image meets the picture without a seam, so the kitchen goes on to the screen's
// edges, dimmed where the game is. Empty when no picture covers the canvas.
std::vector<DrawCommand> bandCopiesOf(const std::vector<DrawCommand>& frame, float canvasWidth,
                                      float canvasHeight);

// The pictures and texts of one object and its active children as the frame would draw them,
// appended to `out`: for an overlay that shows a copy of the object elsewhere.
void appendObjectDrawing(const World& world, const GameObject& object,
                         std::vector<DrawCommand>& out);

}  // namespace engine
