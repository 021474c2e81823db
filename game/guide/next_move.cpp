/*
 * Asks the current scene for its candidate moves and returns the first that could be carried out
 * now: its condition holds, a press at its item's point hits that very item, and a drag's target
 * is on the canvas. When none passes, the stage carries a text about what it waits for instead.
 */
#include "game/guide/next_move.h"

#include "game/guide/scene_moves.h"
#include "game/state/scene_entry.h"
#include "platform/input/pointer_router.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace game::guide {

// Leaves `out` as it was when it returns false, so a caller that ignores the result keeps its
// earlier value.
bool pressPointOf(const engine::World& world, const std::string& name, engine::Vec2& out) {
    const engine::GameObject* o = world.tryFind(name);
    if (!o) return false;
    engine::Vec2 local{0, 0};
    if (auto* c = o->tryGet<engine::BoxCollider>()) local = c->offset;
    const engine::Vec2 w = o->worldMatrix().apply(local);
    out = world.camera().worldToScreen({w.x, w.y, 0});
    return true;
}

namespace {
// A panel on its way in or out can still hold pressable buttons beyond the edge; a child
// cannot reach those.
bool onCanvas(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= 1334 && p.y <= 750;
}
}  // namespace

bool isPressable(const engine::World& world, const std::string& name) {
    engine::Vec2 at;
    if (!pressPointOf(world, name, at) || !onCanvas(at)) return false;
    // Hit-testing changes nothing; the router only lacks a const overload.
    const engine::GameObject* hit =
        const_cast<engine::World&>(world).system<engine::PointerRouter>().hitTest(at);
    return hit && hit->name() == name;
}

Stage nextMove(const engine::World& world, const Choices& choices) {
    Candidates candidates;
    const std::string& scene = world.sceneName();
    if (const SceneEntry* entry = sceneNamed(scene); entry && entry->moves)
        entry->moves(world, choices, candidates);

    Stage stage;
    for (Candidate& c : candidates) {
        // A candidate whose own condition fails is passed over without leaving anything in
        // waitingFor.
        if (c.when && !c.when(world)) continue;
        if (!isPressable(world, c.move.item)) {
            if (stage.waitingFor.empty())
                stage.waitingFor = "\"" + c.move.item + "\" to be pressable";
            continue;
        }
        engine::Vec2 target;
        if (c.move.gesture == Gesture::Drag &&
            (!pressPointOf(world, c.move.target, target) || !onCanvas(target))) {
            if (stage.waitingFor.empty())
                stage.waitingFor = "\"" + c.move.target + "\" to be there";
            continue;
        }
        stage.move = std::move(c.move);
        // An earlier candidate may have left its obstacle here; a stage with a move waits for
        // nothing.
        stage.waitingFor.clear();
        return stage;
    }
    if (stage.waitingFor.empty()) stage.waitingFor = "the scene after \"" + scene + "\"";
    return stage;
}

}  // namespace game::guide
