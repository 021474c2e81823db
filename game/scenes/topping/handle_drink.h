#pragma once
// Holding a finger on the glass drinks it. The press only records that the child is
// drinking (and hides the prompt and arrow); every frame in which the record says so, the
// scene controller takes one sip, so the fade is counted in frames while the finger stays.
// For a child who cannot hold a finger still (switch play, or the grown-ups' setting), each
// tap also leaves a few sips to come, so tapping again and again drinks the glass too.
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

    static constexpr int kSipsPerTap = 8;
    // Taps in quick succession drink on without a pause, but never pile up into a long
    // drink after the child has stopped.
    static constexpr int kMostSipsAhead = 2 * kSipsPerTap;

  private:
    // The prompt, arrow and sound belong to the glasses of the topping scene only.
    bool isToppingGlass() const;
    // What a release does once nothing drinks any more: prompt and arrow back, sound off.
    void showDrinkPrompt();

    int sipsAhead_ = 0;
};

}  // namespace game
