/*
 * Runs timed changes of one coordinate or of an image's fill, and steps the hint motions in the
 * same pass. A request becomes a tween in a list, or joins a slide already heading for the same
 * end. Each pass moves the tweens, removes those that ended, runs their then-steps, and after that
 * advances the motions. Requests that arrive while a pass runs wait in a second list and join the
 * main one at its end. A negative duration marks a tween that is over and waits to be erased.
 */
#include "platform/motion/tweens.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace engine {

void TweenSystem::slide(GameObject& target, SlideAxis axis, float to, float seconds,
                        std::shared_ptr<Component> owner, std::string thenOperation) {
    const Kind kind = axis == SlideAxis::LocalX   ? Kind::LocalX
                      : axis == SlideAxis::LocalY ? Kind::LocalY
                                                  : Kind::WorldX;
    // A repeated request adds its then-step and nothing else: the running slide keeps its own
    // duration, so the new `seconds` is not used.
    if (Tween* running = runningSlide(kind, target, to)) {
        running->thens.push_back({std::move(owner), std::move(thenOperation)});
        return;
    }
    start(kind, target, to, seconds, std::move(owner), std::move(thenOperation));
}

void TweenSystem::fill(GameObject& target, float to, float seconds,
                       std::shared_ptr<Component> owner, std::string thenOperation) {
    imageOf(target);  // a fill needs a picture; throws MissingObject otherwise
    start(Kind::Fill, target, to, seconds, std::move(owner), std::move(thenOperation));
}

// Queues the tween without reading its start value, which the first step in advance takes. While a
// pass runs the tween goes to added_, because growing tweens_ could invalidate the references its
// loop holds.
void TweenSystem::start(Kind kind, GameObject& target, float to, float seconds,
                        std::shared_ptr<Component> owner, std::string thenOperation) {
    // Clamped to zero because a negative duration means the tween is over; zero seconds lands on
    // the first step.
    Tween t{kind, target.weak_from_this(), 0, to, std::max(0.0f, seconds), 0, false, {}};
    t.thens.push_back({std::move(owner), std::move(thenOperation)});
    (advancing_ ? added_ : tweens_).push_back(std::move(t));
}

TweenSystem::Tween* TweenSystem::runningSlide(Kind kind, const GameObject& target, float to) {
    // The latest one first: when several slides of one coordinate overlap, the latest decides
    // where the object is.
    for (auto* list : {&added_, &tweens_}) {
        // The search ends at the newest live slide of this coordinate, even when an older one
        // fits. With slides to 5 and then to 0 running, a request for 5 meets the one to 0 and
        // gets null, so a new slide starts.
        for (auto it = list->rbegin(); it != list->rend(); ++it) {
            if (it->kind != kind || it->duration < 0) continue;
            if (it->target.lock().get() != &target) continue;
            return it->to == to ? &*it : nullptr;
        }
    }
    return nullptr;
}

Motion& TweenSystem::startMotion(GameObject& target, const MotionRequest& request) {
    Motion& m = target.add<Motion>();
    m.request = request;
    // Held weakly, so this list does not keep a motion alive once its object has let it go.
    motions_.push_back(std::static_pointer_cast<Motion>(m.shared_from_this()));
    return m;
}

float TweenSystem::read(const Tween& t, GameObject& o) const {
    switch (t.kind) {
        case Kind::LocalX:
            return o.localPosition().x;
        case Kind::LocalY:
            return o.localPosition().y;
        case Kind::WorldX:
            return o.position().x;
        case Kind::Fill:
            return imageOf(o).fill;
    }
    return 0;
}

void TweenSystem::write(const Tween& t, GameObject& o, float v) const {
    switch (t.kind) {
        case Kind::LocalX: {
            // The whole position is read back and one coordinate replaced, so slides of x and y
            // can run on one object together.
            Vec3 p = o.localPosition();
            p.x = v;
            o.setLocalPosition(p);
            break;
        }
        case Kind::LocalY: {
            Vec3 p = o.localPosition();
            p.y = v;
            o.setLocalPosition(p);
            break;
        }
        case Kind::WorldX: {
            Vec3 p = o.position();
            p.x = v;
            o.setPosition(p);
            break;
        }
        case Kind::Fill:
            imageOf(o).fill = v;
            break;
    }
}

void TweenSystem::advance(double seconds) {
    advancing_ = true;
    std::vector<Tween> finished;
    for (auto& t : tweens_) {
        auto target = t.target.lock();
        if (!target || target->destroyed()) {
            t.duration = -1;  // a gone target ends the tween silently
            continue;
        }
        world_.runHandler("tween", [&] {
            // The start value is taken at the first step, so the slide leaves from where the
            // object is then, not from where it was when asked.
            if (!t.begun) {
                t.from = read(t, *target);
                t.begun = true;
            }
            t.elapsed += static_cast<float>(seconds);
            const float k = t.duration <= 0 ? 1.0f : std::min(1.0f, t.elapsed / t.duration);
            const Ease curve = t.kind == Kind::Fill ? Ease::linear : kSlideEase;
            // The last step writes the exact end value, so easing leaves no rounding error behind.
            write(t, *target, k >= 1.0f ? t.to : ease(curve, t.from, t.to, k));
            if (k >= 1.0f) {
                // Copied before it is marked as over: the copy carries the then-steps and their
                // owners past the erase below.
                finished.push_back(t);
                t.duration = -1;
            }
        });
    }
    std::erase_if(tweens_, [](const Tween& t) { return t.duration < 0; });
    // Then-steps run after the pass, in the order their tweens finished.
    for (auto& t : finished)
        for (auto& then : t.thens)
            if (then.owner && !then.operation.empty() && !then.owner->call(then.operation))
                world_.handlerEnded(std::string(then.owner->typeName()) + ".then",
                                    "operation " + then.operation);

    // Hint motions, in the order they started; gone ones drop out of the list.
    std::erase_if(motions_, [](const std::weak_ptr<Motion>& w) {
        auto m = w.lock();
        return !m || m->destroyed();
    });
    // A copy is walked because a motion's step may start another and grow motions_. A motion
    // started by a then-step above is already in it and moves in this pass.
    const auto motions = motions_;
    for (const auto& weak : motions) {
        auto m = weak.lock();
        if (!m || !m->enabled() || m->removing()) continue;
        GameObject* o = m->owner();
        if (!o || !o->activeInHierarchy()) continue;
        world_.runHandler("Motion", [&] { m->advance(seconds); });
    }

    advancing_ = false;
    // Tweens asked for during the pass take their first step in the next one.
    for (auto& t : added_) tweens_.push_back(std::move(t));
    added_.clear();
}

void TweenSystem::dropOrphans() {
    std::erase_if(tweens_, [](Tween& t) {
        auto target = t.target.lock();
        if (!target || target->destroyed()) return true;
        // A kept target keeps its tween with all its requests, even those whose component is
        // destroyed.
        if (target->kept()) return false;
        // A request whose component went with the old scene is forgotten; the tween goes when
        // no request is left (one made without a component always stays).
        const auto gone = [](const Then& then) { return then.owner && then.owner->destroyed(); };
        std::erase_if(t.thens, gone);
        return t.thens.empty();
    });
}

void slide(Component& owner, GameObject& object, SlideAxis axis, float to, float seconds,
           std::string_view then) {
    // The view is copied into a string because the then-step runs later, when the caller's text
    // may be gone.
    owner.world().system<TweenSystem>().slide(object, axis, to, seconds, owner.shared_from_this(),
                                              std::string(then));
}

void fill(Component& owner, GameObject& object, float to, float seconds, std::string_view then) {
    owner.world().system<TweenSystem>().fill(object, to, seconds, owner.shared_from_this(),
                                             std::string(then));
}

}  // namespace engine
