#pragma once
// The pictures a frame of the world shows, each picture and size once, in draw order: what a
// backend can make ahead for a scene that has been built but not yet shown.
#include <string>
#include <vector>

#include "platform/backend/draw_list.h"

namespace engine {

class World;

struct PictureUse {
    std::string picture;
    float width = 0, height = 0;  // canvas pixels, never negative
    bool operator==(const PictureUse&) const = default;
};

std::vector<PictureUse> picturesShown(const World& world);

// The texts of the world's objects, shown or hidden as the scene is built (a start step often
// opens a panel of them), each once, as a frame showing it would draw it: a backend that lays a
// text out and rasterises it can do that ahead too.
std::vector<DrawCommand> textsShownOrHidden(const World& world);

// Also the pictures of objects that are hidden, switched off or transparent as the scene is
// built: a scene's start steps often show a panel or fade a picture in on its first frames,
// and those frames should not have to rasterise it. Each at the size it would have if shown
// where it stands; shown ones first, in draw order.
std::vector<PictureUse> picturesShownOrHidden(const World& world);

}  // namespace engine
