#pragma once
// The game's one drop-target component. When a dragged item enters its trigger volume, the
// rule of the current stage for that item's name runs; usually it consumes the item and
// shows the target's own picture of it.
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"

namespace game {

class HandleCollision : public engine::Component, public engine::ContactHandler {
    JM_COMPONENT(HandleCollision)
  public:
    void reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::GameObject& other) override;

  private:
    friend struct DropRules;
    // The glass rule's helpers (juice scene).
    void CheckJugblander1();
    void CheckParticles();
};

// Each stage's rules, defined in its scene's folder (scenes/NAME/drop_rules.cpp).
struct DropRules {
    static void selection(HandleCollision& target, engine::GameObject& item);
    static void cutting(HandleCollision& target, engine::GameObject& item);
    static void juice(HandleCollision& target, engine::GameObject& item);
};

}  // namespace game
