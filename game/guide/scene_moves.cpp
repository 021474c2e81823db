/*
 * Builds tap and drag candidates that carry no condition of their own, and offers two helpers for
 * scenes that order or gate their moves.
 */
#include "game/guide/scene_moves.h"

#include <algorithm>

#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace game::guide {

bool colliderOn(const engine::World& world, const std::string& name) {
    const engine::GameObject* o = world.tryFind(name);
    const auto* collider = o ? o->tryGet<engine::BoxCollider>() : nullptr;
    return collider && collider->enabled();
}

Candidate tap(std::string item) {
    Candidate c;
    c.move.gesture = Gesture::Tap;
    c.move.item = std::move(item);
    return c;
}

Candidate drag(std::string item, std::string target) {
    Candidate c;
    c.move.gesture = Gesture::Drag;
    c.move.item = std::move(item);
    c.move.target = std::move(target);
    return c;
}

std::vector<std::string> preferredFirst(std::vector<std::string> all,
                                        const std::string& preferred) {
    auto it = std::find(all.begin(), all.end(), preferred);
    // Moves the preferred name to the front and shifts those before it back by one: a, b, c with c
    // preferred gives c, a, b. A name that is not in the list changes nothing.
    if (it != all.end()) std::rotate(all.begin(), it, it + 1);
    return all;
}

}  // namespace game::guide
