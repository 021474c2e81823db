/*
 * Plays one move, turn or scale request on the object that carries the component. Each advance
 * first uses up the delay, then captures the two end values, and from then on writes an eased
 * value between them. Reading and writing pick the property from the same request, so both act on
 * the same one. The loop mode decides what follows when a lap is complete: removal, a new lap, a
 * lap back, or idling at the end value.
 */
#include "platform/motion/motion.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace engine {

Vec3 Motion::read() const {
    const GameObject& o = gameObject();
    switch (request.kind) {
        case MotionKind::Position:
            return request.local ? o.localPosition() : o.position();
        // Turns and scales use local values whatever request.local says; the flag matters for
        // positions alone.
        case MotionKind::Rotation:
            return o.localRotation();
        case MotionKind::Scale:
            return o.localScale();
    }
    return {};
}

void Motion::write(Vec3 v) {
    GameObject& o = gameObject();
    switch (request.kind) {
        case MotionKind::Position:
            if (request.local)
                o.setLocalPosition(v);
            else
                o.setPosition(v);
            break;
        case MotionKind::Rotation:
            o.setLocalRotation(v);
            break;
        case MotionKind::Scale:
            o.setLocalScale(v);
            break;
    }
}

void Motion::advance(double seconds) {
    if (idle_) return;
    if (!begun_) {
        waited_ += seconds;
        // The tolerance lets frame times that add up to a hair under the delay count as having
        // reached it.
        if (waited_ + 1e-9 < request.delay) return;
        // With a delay of 0.5, 0.48 already waited and a frame of 0.04, the motion starts 0.02 in.
        seconds = waited_ - request.delay;  // the part of this frame after the delay
        const Vec3 present = read();
        Vec3 target = request.target;
        // Moves and scales never touch z; only a turn uses all three angles.
        if (request.kind != MotionKind::Rotation && !request.useTargetZ) target.z = present.z;
        start_ = request.from ? target : present;
        end_ = request.from ? present : target;
        begun_ = true;
        write(start_);
    }
    elapsed_ += seconds;
    const double duration = request.duration > 0 ? request.duration : 0;
    float k = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, elapsed_ / duration));
    const Vec3 a = forward_ ? start_ : end_;
    const Vec3 b = forward_ ? end_ : start_;
    write({ease(request.ease, a.x, b.x, k), ease(request.ease, a.y, b.y, k),
           ease(request.ease, a.z, b.z, k)});
    if (k < 1.0f) return;
    switch (request.loop) {
        case LoopMode::None:
            write(b);
            world().removeComponent(*this);
            idle_ = true;
            break;
        case LoopMode::Loop:
            // The overshoot carries into the next lap: 1.02 elapsed of a duration of 1 leaves
            // 0.02.
            elapsed_ = duration > 0 ? elapsed_ - duration : 0;
            break;
        case LoopMode::PingPong:
            elapsed_ = duration > 0 ? elapsed_ - duration : 0;
            forward_ = !forward_;
            break;
        case LoopMode::ToAndFro:
            write(b);
            idle_ = true;
            break;
    }
}

}  // namespace engine
