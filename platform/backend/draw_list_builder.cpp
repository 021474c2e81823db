/*
 * Turns the scene tree into the flat list of commands for one frame. The walk multiplies each
 * object's matrix onto its parent's and hands pictures and texts to a shared step, while particle
 * emitters are set aside until the walk is over. The overlay then adds its commands, and only
 * after it are the band copies made, so an overlay picture covering the canvas is mirrored too.
 * Moving the band commands to the front comes last.
 */
#include "platform/backend/draw_list_builder.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

#include "platform/fx/particle_emitter.h"
#include "platform/i18n/catalogue.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace engine {

namespace {
void place(DrawCommand& cmd, const Affine2D& screen, Vec2 size) {
    const Vec2 centre = screen.apply({0, 0});
    cmd.centerX = centre.x;
    cmd.centerY = centre.y;
    cmd.width = size.x * screen.scaleX();
    cmd.height = size.y * screen.scaleY();
    cmd.rotationDeg = screen.rotationDeg();  // screen y points down: this turns clockwise
}
void appendComponent(const Component& c, const GameObject& o, const Affine2D& m,
                     std::vector<DrawCommand>& out) {
    if (auto* img = c.as<const Image>()) {
        if (!img->enabled() || img->color.a <= 0 || img->fill <= 0) return;
        DrawCommand cmd;
        cmd.kind = img->picture.empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Image;
        place(cmd, m, o.size());
        // A negative width is how mirroring is passed on, so code that needs the real extent takes
        // the absolute value, as bandCopiesOf does.
        if (img->mirrored) cmd.width = -cmd.width;
        cmd.picture = img->picture;
        cmd.color = img->color;
        cmd.fill = img->fill;
        out.push_back(std::move(cmd));
    } else if (auto* txt = c.as<const Text>()) {
        if (!txt->enabled() || txt->text.empty() || txt->color.a <= 0) return;
        if (!txt->backdrop.empty()) {
            // Pushed before the words, so the sign lies beneath them.
            DrawCommand sign;
            sign.kind = DrawCommand::Kind::Image;
            const Vec2 size =
                txt->backdropSize.x > 0 && txt->backdropSize.y > 0 ? txt->backdropSize : o.size();
            place(sign, m, size);
            sign.picture = txt->backdrop;
            out.push_back(std::move(sign));
        }
        DrawCommand cmd;
        cmd.kind = DrawCommand::Kind::Text;
        place(cmd, m, o.size());
        // Scene files keep their English; what is drawn is the shown language's words.
        cmd.text = shownCatalogue().lookup(txt->text);
        cmd.fontSize = txt->fontSize * m.scaleY();
        cmd.color = txt->color;
        cmd.align = txt->alignment();
        cmd.language = txt->language;
        out.push_back(std::move(cmd));
    }
}

// `m` already includes the object's own matrix, unlike the entries on buildDrawList's stack, which
// hold the parent's. Emitters reach appendComponent here and are ignored, so a copy has no
// particles.
void appendSubtree(const GameObject& o, const Affine2D& m, std::vector<DrawCommand>& out) {
    if (!o.activeSelf() || o.destroyed()) return;
    for (const auto& c : o.components())
        if (!c->destroyed()) appendComponent(*c, o, m, out);
    for (const auto& child : o.children()) appendSubtree(*child, m * child->localMatrix(), out);
}
}  // namespace

void appendObjectDrawing(const World& world, const GameObject& object,
                         std::vector<DrawCommand>& out) {
    // The world matrix brings in the ancestors' placement, but their active state is not looked
    // at: only the object and its descendants are tested.
    appendSubtree(object, world.camera().worldToScreenMatrix() * object.worldMatrix(), out);
}

void buildDrawList(const World& world, DrawList& out, const DrawOverlay& overlay) {
    // Only the commands are emptied; `bars` and `clear` keep what the caller left in them, so an
    // overlay can read the bars.
    out.commands.clear();
    out.canvasWidth = world.camera().canvasWidth;
    out.canvasHeight = world.camera().canvasHeight;
    // The frame's texts are written, and drawn, in the shown language.
    out.language = shownCatalogue().code();
    const Affine2D toScreen = world.camera().worldToScreenMatrix();
    std::vector<const ParticleEmitter*> emitters;
    std::vector<std::pair<const GameObject*, Affine2D>> stack;
    for (auto it = world.roots().rbegin(); it != world.roots().rend(); ++it)
        stack.emplace_back(it->get(), toScreen);
    while (!stack.empty()) {
        // Copied out rather than bound by reference, since pop_back destroys the entry and the
        // pushes below may move the storage.
        auto [o, parentMatrix] = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;
        const Affine2D m = parentMatrix * o->localMatrix();
        for (const auto& c : o->components()) {
            if (c->destroyed()) continue;
            if (auto* e = c->as<const ParticleEmitter>())
                emitters.push_back(e);
            else
                appendComponent(*c, *o, m, out.commands);
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.emplace_back(it->get(), m);
    }
    // Particles fly above the scene.
    for (const auto* e : emitters) {
        for (const auto& p : e->particles()) {
            DrawCommand cmd;
            cmd.kind = DrawCommand::Kind::Particle;
            cmd.centerX = p.position.x;
            cmd.centerY = p.position.y;
            // A lifetime of zero counts as fully spent, which avoids the division and gives alpha
            // 0. At age 1 of 2, life is 0.5: the particle has 0.75 of its size and half its alpha.
            const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
            const float shrink = 1 - 0.5f * life;
            cmd.width = cmd.height = p.size * shrink;
            cmd.rotationDeg = p.rotation;
            cmd.color = p.color;
            cmd.color.a *= 1 - life;  // fade out over the particle's life
            cmd.picture = e->settings.picture;
            out.commands.push_back(std::move(cmd));
        }
    }
    if (overlay) overlay(out);
    // What goes in the bars comes first in the list, where its places stay put however many
    // particles fly: the mirrored copies, then what the overlays put there (a banner).
    std::vector<DrawCommand> bands = bandCopiesOf(out.commands, out.canvasWidth, out.canvasHeight);
    std::stable_partition(out.commands.begin(), out.commands.end(),
                          [](const DrawCommand& c) { return c.band; });
    out.commands.insert(out.commands.begin(), std::make_move_iterator(bands.begin()),
                        std::make_move_iterator(bands.end()));
}

std::vector<DrawCommand> bandCopiesOf(const std::vector<DrawCommand>& frame, float canvasWidth,
                                      float canvasHeight) {
    std::vector<DrawCommand> out;
    for (const DrawCommand& c : frame) {
        const float w = std::fabs(c.width), h = std::fabs(c.height);
        // The offset from the canvas centre may be at most the picture's overhang plus half a
        // pixel. On a 1334 wide canvas a 1400 wide picture may sit 33.5 off centre; one narrower
        // than 1333 makes the limit negative and never passes.
        const bool covers =
            !c.band && (c.kind == DrawCommand::Kind::Image || c.kind == DrawCommand::Kind::Rect) &&
            c.rotationDeg == 0 && c.fill >= 1 && c.color.a > 0 &&
            std::fabs(c.centerX - canvasWidth / 2) <= w / 2 - canvasWidth / 2 + 0.5f &&
            std::fabs(c.centerY - canvasHeight / 2) <= h / 2 - canvasHeight / 2 + 0.5f;
        if (!covers) continue;
        for (const auto& [dx, dy] :
             {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}}) {
            DrawCommand copy = c;
            copy.band = true;
            // Shifted by the picture's own size, so the copy starts at the picture's edge even
            // where that lies outside the canvas. A 1334 wide picture centred at 667 gets side
            // copies centred at -667 and 2001.
            copy.centerX += static_cast<float>(dx) * w;
            copy.centerY += static_cast<float>(dy) * h;
            // Only the shifted axis is flipped. Negating, rather than forcing a minus sign, turns
            // an already mirrored picture back round.
            if (dx != 0) copy.width = -c.width;
            if (dy != 0) copy.height = -c.height;
            out.push_back(std::move(copy));
        }
    }
    return out;
}

DrawList buildDrawList(const World& world, const DrawOverlay& overlay) {
    DrawList list;
    buildDrawList(world, list, overlay);
    return list;
}

}  // namespace engine
