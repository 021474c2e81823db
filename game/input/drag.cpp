/*
 * Carries an item through one press. OnMouseDown stores the grab offset and the contact count,
 * OnMouseDrag places the item by that offset, and OnMouseUp returns it to the local position saved
 * in Start. On press and release the listeners are called before the current scene's own rule.
 */
#include "game/input/drag.h"

#include <algorithm>
#include <cmath>

#include "game/input/return_wobble.h"
#include "game/state/general_script.h"
#include "game/state/scene_entry.h"
#include "platform/input/pointer_router.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

int DragEvent::subscribe(Listener listener) {
    listeners_.emplace_back(next_, std::move(listener));
    return next_++;
}

void DragEvent::unsubscribe(int token) {
    std::erase_if(listeners_, [token](const auto& entry) { return entry.first == token; });
}

void DragEvent::raise() const {
    if (listeners_.empty()) return;
    // The loop runs over a copy because a listener may subscribe or unsubscribe and so change
    // listeners_. One removed during a raise is still called in that round.
    auto snapshot = listeners_;
    for (const auto& [token, listener] : snapshot) listener();
}

void Drag::reflect(engine::Reflector& r) {
    r.field("screenPoint", screenPoint);
}

void Drag::Start() {
    myPos = gameObject().localPosition();
}

void Drag::OnMouseDown() {
    engine::World& w = world();
    const engine::Vec3 item = gameObject().position();
    const engine::Vec3 pointer =
        w.camera().screenToWorld(w.system<engine::PointerRouter>().screenPosition(), screenPoint.z);
    // With the item at x 110 and the pointer at 100 the offset is 10; adding it on every drag
    // keeps the item from jumping to the pointer.
    offset = item - pointer;
    ReturnWobble::pickedUp(gameObject());
    if (const auto* collider = gameObject().tryGet<engine::BoxCollider>())
        contactsAtPress_ = collider->contactsHeard;
    ActionDownEvent.raise();
    const SceneEntry* scene = sceneAtLevel(gameState(world()).level);
    if (scene && scene->press) scene->press(*this);
}

void Drag::OnMouseDrag() {
    engine::World& w = world();
    const engine::Vec3 pointer =
        w.camera().screenToWorld(w.system<engine::PointerRouter>().screenPosition(), screenPoint.z);
    gameObject().setPosition(pointer + offset);
    ActionMoveEvent.raise();
}

void Drag::OnMouseUp() {
    const engine::Camera& camera = world().camera();
    const engine::Vec2 letGo = camera.worldToScreen(gameObject().position());
    const auto* collider = gameObject().tryGet<engine::BoxCollider>();
    // Settled before the jump home and the release rule, so neither can turn a miss into a
    // landing. An item without a BoxCollider counts as missed.
    const bool noticed = collider && collider->contactsHeard != contactsAtPress_;
    gameObject().setLocalPosition(myPos);
    // Measured after the reset, to compare with letGo in screen units: 30 across and 40 down make
    // 50.
    const engine::Vec2 back = camera.worldToScreen(gameObject().position());
    ActionUpEvent.raise();
    const SceneEntry* scene = sceneAtLevel(gameState(world()).level);
    if (scene && scene->release) scene->release(*this);
    if (!noticed)
        ReturnWobble::missed(gameObject(), std::hypot(letGo.x - back.x, letGo.y - back.y));
}

}  // namespace game
