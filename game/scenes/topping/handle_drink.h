#pragma once
// Holding a finger on the glass drinks it. The press only records that the child is
// drinking (and hides the prompt and arrow); every frame in which the record says so, the
// scene controller takes one sip, so the fade is counted in frames while the finger stays.
#include "game/input/drag.h"
#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"

namespace game {

class HandleDrink : public engine::Component, public engine::PointerHandler {
    JM_COMPONENT(HandleDrink)
  public:
    // Notifications for whoever wants them; nothing in the game listens.
    DragEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void Update() override;
    void OnMouseDown() override;
    void OnMouseUp() override;

  private:
    // The prompt, arrow and sound belong to the glasses of the topping scene only.
    bool isToppingGlass() const;
};

}  // namespace game
