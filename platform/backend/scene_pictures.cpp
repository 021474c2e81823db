#include "platform/backend/scene_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/draw_list_builder.h"

namespace engine {

std::vector<PictureUse> picturesShown(const World& world) {
    std::vector<PictureUse> out;
    for (const DrawCommand& c : buildDrawList(world).commands) {
        if (c.picture.empty() || c.kind == DrawCommand::Kind::Rect) continue;
        PictureUse use{c.picture, std::fabs(c.width), std::fabs(c.height)};
        if (use.width > 0 && use.height > 0 && std::find(out.begin(), out.end(), use) == out.end())
            out.push_back(std::move(use));
    }
    return out;
}

}  // namespace engine
