/*
 * Walks the active scene tree, gathers a world box for each enabled collider, and compares the
 * boxes in pairs to find overlaps that were not there on the previous run. The set of overlapping
 * pairs kept between runs is what makes a lasting overlap call its handlers once rather than on
 * each frame. Handlers run only after the walk and the pair test are finished, from a list
 * collected beforehand.
 */
#include "platform/physics/contact_pass.h"

#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/scene/world.h"

namespace engine {

namespace {

// The comparisons are strict, so boxes that only share an edge do not overlap: a maxX of 10
// against a minX of 10 fails.
bool overlaps(const BoxCollider::Box& a, const BoxCollider::Box& b) {
    return a.minX < b.maxX && b.minX < a.maxX && a.minY < b.maxY && b.minY < a.maxY;
}

// Whether a handler heard it.
bool tell(World& world, GameObject& hearer, GameObject& other) {
    bool heard = false;
    // The loop runs over its own copy of the list, so a handler may add or remove components
    // without upsetting it. One destroyed by an earlier handler is skipped by the check below.
    auto components = hearer.components();
    for (auto& c : components) {
        if (c->destroyed()) continue;
        if (auto* handler = c->as<ContactHandler>()) {
            heard = true;
            world.trace({{"ev", "contact"}, {"target", hearer.name()}, {"item", other.name()}});
            world.runHandler(std::string(c->typeName()) + ".OnTriggerEnter",
                             [&] { handler->OnTriggerEnter(other); });
        }
    }
    return heard;
}
}  // namespace

void ContactPass::run() {
    // Kept from frame to frame, so that the pass allocates only when a scene grows.
    std::vector<Live>& live = live_;
    live.clear();
    bool anyBody = false;
    std::vector<std::pair<GameObject*, Affine2D>>& stack = stack_;
    stack.clear();
    const auto& roots = world_.roots();
    for (auto it = roots.rbegin(); it != roots.rend(); ++it)
        stack.emplace_back(it->get(), Affine2D{});
    while (!stack.empty()) {
        auto [o, parent] = stack.back();
        stack.pop_back();
        if (!o->activeSelf() || o->destroyed()) continue;  // an inactive branch gets no contacts
        const Affine2D m = parent * o->localMatrix();
        if (auto* collider = o->tryGet<BoxCollider>();
            collider && collider->enabled() && !o->removed()) {
            bool body = false;
            for (auto& c : o->components()) body = body || (!c->destroyed() && c->isBody());
            anyBody = anyBody || body;
            live.push_back({collider, o, collider->boxFor(m), body});
        }
        for (auto it = o->children().rbegin(); it != o->children().rend(); ++it)
            stack.emplace_back(it->get(), m);
    }
    std::set<std::pair<const void*, const void*>> now;
    std::vector<std::pair<GameObject*, GameObject*>> begun;
    // Without a moving body no pair can count. Emptying the set means an overlap still present
    // when a body returns is heard as new.
    if (!anyBody) {
        overlapping_.clear();
        return;
    }
    for (std::size_t i = 0; i < live.size(); ++i) {
        for (std::size_t j = i + 1; j < live.size(); ++j) {
            if (!live[i].body && !live[j].body) continue;
            if (!overlaps(live[i].box, live[j].box)) continue;
            auto key = std::make_pair<const void*, const void*>(live[i].collider, live[j].collider);
            now.insert(key);
            if (!overlapping_.count(key)) begun.emplace_back(live[i].object, live[j].object);
        }
    }
    // Stored before the handlers run, so a clear() made from inside one is not overwritten
    // afterwards.
    overlapping_ = std::move(now);
    for (auto& [a, b] : begun) {
        // A handler earlier in this pass may have consumed one of the two.
        if (a->removed() || b->removed()) continue;
        auto keepA = a->shared_from_this();
        auto keepB = b->shared_from_this();
        // Both sides of one contact hear it, even when the first consumed the other.
        const bool heardByA = tell(world_, *a, *b);
        const bool heardByB = tell(world_, *b, *a);
        if (heardByA || heardByB)
            for (GameObject* side : {a, b})
                if (auto* collider = side->tryGet<BoxCollider>()) ++collider->contactsHeard;
    }
}

}  // namespace engine
