#pragma once
// A running hint motion: the motion component that the tweening facility puts on an object
// for a move, turn or scale request. Switched off it freezes where it is; on, it resumes.
#include <optional>

#include "platform/motion/easing.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"

namespace engine {

enum class MotionKind { Position, Rotation, Scale };
enum class LoopMode { None = 0, Loop = 1, PingPong = 2, ToAndFro = 3 };

struct MotionRequest {
    MotionKind kind = MotionKind::Position;
    Vec3 target{};
    bool useTargetZ = false;  // moves and scales leave z alone unless asked; a turn uses all three
    float duration = 1;
    float delay = 0;
    Ease ease = Ease::linear;
    LoopMode loop = LoopMode::None;
    bool from = false;   // from the target back to the present state
    bool local = false;  // position target in the parent's coordinates
};

class Motion : public Component {
    JM_COMPONENT(Motion)
  public:
    MotionRequest request;

    // Advances the motion; called by the world in the tween pass while enabled.
    void advance(double seconds);
    bool idle() const { return idle_; }

  private:
    Vec3 read() const;
    void write(Vec3 v);
    double waited_ = 0, elapsed_ = 0;
    bool begun_ = false, forward_ = true, idle_ = false;
    Vec3 start_{}, end_{};
};

// The running hint motion of an object; throws MissingObject when it has none.
inline Motion& hintMotionOf(const GameObject& object) {
    return object.get<Motion>();
}

}  // namespace engine
