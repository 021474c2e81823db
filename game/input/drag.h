#pragma once
// The one component that makes a picture draggable. The item follows the finger, keeping the
// grabbed point under it, and on release jumps back to where it was when the component
// started (with a wobble and a sound when nothing took notice of it on the way). The scene
// playing at the current stage adds small press and release rules (arrows, instructions,
// targets).
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/physics/box_collider.h"
#include "platform/scene/component.h"

namespace game {

// A notification list without arguments; raised only when it has a listener.
class DragEvent {
  public:
    using Listener = std::function<void()>;
    int subscribe(Listener listener);
    void unsubscribe(int token);
    void raise() const;
    bool hasListeners() const { return !listeners_.empty(); }

  private:
    std::vector<std::pair<int, Listener>> listeners_;
    int next_ = 1;
};

class Drag : public engine::Component, public engine::PointerHandler {
    JM_COMPONENT(Drag)
  public:
    engine::Vec3 screenPoint{};  // only its depth is used; nothing assigns it, so it is 0
    engine::Vec3 offset{};
    engine::Vec3 myPos{};
    DragEvent ActionDownEvent, ActionMoveEvent, ActionUpEvent;

    void reflect(engine::Reflector& r) override;
    void Start() override;
    bool isBody() const override { return true; }
    void OnMouseDown() override;
    void OnMouseDrag() override;
    void OnMouseUp() override;

  private:
    std::uint64_t contactsAtPress_ = 0;  // a release with more was noticed, not a miss
};

}  // namespace game
