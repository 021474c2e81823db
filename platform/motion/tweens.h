#pragma once
// Slides of one coordinate and fills of an image, each with an optional then-step. A tween
// does not keep its target alive (a gone target ends it silently) but does keep alive the
// component whose then-step it will run, because the game needs that step.
//
// Asking again for a slide that is already on its way to the same place (same object, same
// coordinate, same end) does not start it over: game code that repeats its request every step
// would otherwise make the object creep, each new slide starting from where the last had got
// to. The running slide keeps its clock, and every request's then-step runs when it lands.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/motion/motion.h"
#include "platform/scene/component.h"
#include "platform/scene/frame_step.h"

namespace engine {

class World;

enum class SlideAxis { LocalX, LocalY, WorldX };

class TweenSystem : public FrameStep {
  public:
    explicit TweenSystem(World& world) : world_(world) {}

    void slide(GameObject& target, SlideAxis axis, float to, float seconds,
               std::shared_ptr<Component> owner, std::string thenOperation);
    void fill(GameObject& target, float to, float seconds, std::shared_ptr<Component> owner,
              std::string thenOperation);
    // A hint-motion request: attaches a running Motion component to the object.
    Motion& startMotion(GameObject& target, const MotionRequest& request);

    // The tween pass of a frame: slides, fills and hint motions; then-steps run here.
    void advance(double seconds) override;
    // Drops every tween whose owner or target is gone (a scene load).
    void dropOrphans();
    void sceneLoaded() override { dropOrphans(); }
    std::size_t running() const { return tweens_.size(); }

  private:
    enum class Kind { LocalX, LocalY, WorldX, Fill };
    struct Then {
        std::shared_ptr<Component> owner;
        std::string operation;
    };
    struct Tween {
        Kind kind;
        std::weak_ptr<GameObject> target;
        float from = 0, to = 0, duration = 0, elapsed = 0;
        bool begun = false;
        // One per request that this tween answers, in the order they were made.
        std::vector<Then> thens;
    };
    void start(Kind kind, GameObject& target, float to, float seconds,
               std::shared_ptr<Component> owner, std::string thenOperation);
    Tween* runningSlide(Kind kind, const GameObject& target, float to);
    float read(const Tween& t, GameObject& o) const;
    void write(const Tween& t, GameObject& o, float v) const;
    World& world_;
    std::vector<Tween> tweens_;
    std::vector<Tween> added_;
    std::vector<std::weak_ptr<Motion>> motions_;
    bool advancing_ = false;
};

// The tweens as game code writes them, from inside the component whose operation `then` is:
// "slide N to … V in T s, then M" and "fill N to F in T s".
void slide(Component& owner, GameObject& object, SlideAxis axis, float to, float seconds,
           std::string_view then = {});
inline void slideLocalX(Component& owner, GameObject& o, float to, float s,
                        std::string_view then = {}) {
    slide(owner, o, SlideAxis::LocalX, to, s, then);
}
inline void slideLocalY(Component& owner, GameObject& o, float to, float s,
                        std::string_view then = {}) {
    slide(owner, o, SlideAxis::LocalY, to, s, then);
}
inline void slideWorldX(Component& owner, GameObject& o, float to, float s,
                        std::string_view then = {}) {
    slide(owner, o, SlideAxis::WorldX, to, s, then);
}
void fill(Component& owner, GameObject& object, float to, float seconds,
          std::string_view then = {});

}  // namespace engine
