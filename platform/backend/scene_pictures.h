#pragma once
// The pictures a frame of the world shows, each picture and size once, in draw order: what a
// backend can make ahead for a scene that has been built but not yet shown.
#include <string>
#include <vector>

namespace engine {

class World;

struct PictureUse {
    std::string picture;
    float width = 0, height = 0;  // canvas pixels, never negative
    bool operator==(const PictureUse&) const = default;
};

std::vector<PictureUse> picturesShown(const World& world);

}  // namespace engine
