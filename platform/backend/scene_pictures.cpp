/*
 * Lists the pictures and texts a scene needs, without showing it, so that they can be made early.
 * What is visible now is read back from a real draw list; hidden pictures, and the texts, come
 * from a separate walk that uses the same order and matrices but leaves out only what is
 * destroyed. Duplicates are dropped by exact comparison, sizes included.
 */
#include "platform/backend/scene_pictures.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/draw_list_builder.h"
#include "platform/i18n/catalogue.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
void addOnce(std::vector<PictureUse>& out, PictureUse use) {
    // Written as `!(x > 0)` so that a NaN size is turned away along with zero and negative ones.
    if (use.picture.empty() || !(use.width > 0) || !(use.height > 0)) return;
    if (std::find(out.begin(), out.end(), use) == out.end()) out.push_back(std::move(use));
}

// Each component of every object, shown or hidden, with its object's matrix onto the screen, in
// draw order: the same placement as the draw list, without its tests for what is visible.
template <typename Visit>
void forEachComponentPlaced(const World& world, Visit visit) {
    std::vector<std::pair<const GameObject*, Affine2D>> stack;
    const Affine2D toScreen = world.camera().worldToScreenMatrix();
    for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
        stack.emplace_back(it->get(), toScreen);
    while (!stack.empty()) {
        auto [o, parentMatrix] = stack.back();
        stack.pop_back();
        if (o->destroyed()) continue;
        const Affine2D m = parentMatrix * o->localMatrix();
        for (const auto& c : o->components())
            if (!c->destroyed()) visit(*o, *c, m);
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.emplace_back(it->get(), m);
    }
}
}  // namespace

std::vector<PictureUse> picturesShown(const World& world) {
    std::vector<PictureUse> out;
    // Band copies and text backdrops are in this list too. A copy has the same absolute size as
    // its original, so the two make one entry. Texts carry no picture and fall out in addOnce.
    for (const DrawCommand& c : buildDrawList(world).commands)
        if (c.kind != DrawCommand::Kind::Rect)
            addOnce(out, {c.picture, std::fabs(c.width), std::fabs(c.height)});
    return out;
}

std::vector<DrawCommand> textsShownOrHidden(const World& world) {
    std::vector<DrawCommand> out;
    forEachComponentPlaced(world, [&](const GameObject& o, const Component& c, const Affine2D& m) {
        const auto* txt = c.as<const Text>();
        if (!txt || txt->text.empty()) return;
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        // Looked up before comparing, so two source texts with the same translation and layout
        // make one entry.
        cmd.text = shownCatalogue().lookup(txt->text);
        cmd.width = std::fabs(o.size().x * m.scaleX());
        cmd.height = std::fabs(o.size().y * m.scaleY());
        cmd.fontSize = txt->fontSize * m.scaleY();
        cmd.align = txt->alignment();
        const bool known = std::any_of(out.begin(), out.end(), [&](const DrawCommand& t) {
            return t.text == cmd.text && t.width == cmd.width && t.fontSize == cmd.fontSize &&
                   t.align == cmd.align;
        });
        if (!known) out.push_back(std::move(cmd));
    });
    return out;
}

std::vector<PictureUse> picturesShownOrHidden(const World& world) {
    std::vector<PictureUse> out = picturesShown(world);
    // Visits the shown images again; their size comes from the same arithmetic as in the draw
    // list, so the floats match and addOnce drops them.
    forEachComponentPlaced(world, [&](const GameObject& o, const Component& c, const Affine2D& m) {
        if (const auto* img = c.as<const Image>())
            addOnce(out, {img->picture, std::fabs(o.size().x * m.scaleX()),
                          std::fabs(o.size().y * m.scaleY())});
    });
    return out;
}

}  // namespace engine
