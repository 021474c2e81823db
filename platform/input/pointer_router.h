#pragma once
// One pointer. A press goes to the topmost pressable thing under it in draw order (an active
// button that is on, or an object with a collider that is on and a pointer component); a
// panel that blocks the pointer swallows the press. While held, the pressed item gets a drag
// step every frame after the press; the release reaches it wherever the pointer is, unless
// it was removed meanwhile. A button taps when the release is still within its reach.
//
// Small fingers miss small things: whatever can be pressed reaches at least kMinReachPixels
// across, around its centre, even where its picture is smaller. A press right on something
// always goes to it; only a press on nothing goes to the nearest thing within reach.
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

#include "platform/input/pointer_event.h"
#include "platform/scene/frame_step.h"
#include "platform/scene/math.h"

namespace engine {

class World;
class GameObject;

// An upright rectangle on the screen, in canvas pixels.
struct ScreenBox {
    Vec2 centre{}, size{};
    bool contains(Vec2 p) const {
        return std::abs(p.x - centre.x) <= size.x / 2 && std::abs(p.y - centre.y) <= size.y / 2;
    }
};

class PointerRouter : public FrameStep {
  public:
    // 48 CSS pixels on the smallest phone we fit (740 x 360, where the canvas is drawn at
    // 0.48), the size guidelines ask of anything a child must hit.
    static constexpr float kMinReachPixels = 100;
    explicit PointerRouter(World& world) : world_(world) {}
    // This frame's events, handled when the frame reaches the pointer's step.
    void queue(const std::vector<PointerEvent>& events) { queued_ = events; }
    void advance(double) override;
    void sceneLoaded() override { forget(); }
    void handle(const std::vector<PointerEvent>& events);
    Vec2 screenPosition() const { return position_; }
    bool held() const { return held_; }
    GameObject* pressed() const;
    // What a press at this point would reach (for tests and the robot player's checks).
    GameObject* hitTest(Vec2 screen) const;
    void forget();  // a scene load drops any press in progress

    // Where a press on the object must land to reach it as drawn: a button's own rectangle,
    // else its collider's box. Empty when it has neither.
    std::optional<ScreenBox> targetBox(const GameObject& o) const;
    // The same box grown to kMinReachPixels on each side that is smaller.
    std::optional<ScreenBox> reachBox(const GameObject& o) const;

  private:
    enum class Target { None, Item, Button };
    void press(Vec2 at);
    void release(Vec2 at);
    void dragStep();
    GameObject* exactHit(Vec2 screen) const;
    GameObject* nearestWithinReach(Vec2 screen) const;
    void collectDrawOrder() const;
    World& world_;
    std::vector<PointerEvent> queued_, handling_;
    Vec2 position_{};
    bool held_ = false;
    bool pressedThisFrame_ = false;
    Target kind_ = Target::None;
    std::weak_ptr<GameObject> pressed_;
    Vec3 buttonScale_{1, 1, 1};
    // Kept between hit tests so that asking every frame allocates nothing.
    mutable std::vector<GameObject*> hitOrder_, hitStack_;
};

// One frame, with the pointer events a backend, a driver or a test gathered for it.
void stepWithPointer(World& world, double seconds, const std::vector<PointerEvent>& events);

}  // namespace engine
