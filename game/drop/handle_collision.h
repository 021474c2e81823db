#pragma once
// The game's one drop-target component. When a dragged item enters its trigger volume, the
// drop rule of the scene playing at the current stage runs for that item's name; usually it
// consumes the item and shows the target's own picture of it.
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"

namespace game {

class HandleCollision : public engine::Component, public engine::ContactHandler {
    JM_COMPONENT(HandleCollision)
  public:
    void reflect(engine::Reflector& r) override;
    void OnTriggerEnter(engine::GameObject& other) override;
};

}  // namespace game
