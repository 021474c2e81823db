/*
 * Plays the first clip on its object: each advance() moves the clip time, writes the sampled track
 * values to the transform or image, then calls the operations whose events fell due. The pose is
 * written before the calls, so an operation sees the object as this frame leaves it. A clip that
 * does not loop stops at its end until switchOn() rewinds it.
 */
#include "platform/anim/animator.h"

#include <algorithm>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/ui/image.h"

namespace engine {

namespace {
// Linear between neighbouring keys, which must be in time order, and held flat outside them: keys
// 0 at 0 s and 10 at 1 s give 2.5 at 0.25 s.
float sample(const AnimationTrack& track, float t) {
    const auto& k = track.keys;
    if (k.empty()) return 0;
    if (t <= k.front().time) return k.front().value;
    for (std::size_t i = 1; i < k.size(); ++i) {
        if (t <= k[i].time) {
            const float span = k[i].time - k[i - 1].time;
            const float f = span > 0 ? (t - k[i - 1].time) / span : 1;
            return k[i - 1].value + (k[i].value - k[i - 1].value) * f;
        }
    }
    return k.back().value;
}

const Keyframe* step(const AnimationTrack& track, float t) {
    const Keyframe* current = nullptr;
    for (const auto& key : track.keys)
        if (key.time <= t + 1e-6f) current = &key;
    return current ? current : (track.keys.empty() ? nullptr : &track.keys.front());
}
}  // namespace

// A player already switched on before its first frame keeps its place instead of rewinding.
void Animator::Start() {
    if (!begun_) switchOn();
}

void Animator::switchOn() {
    setEnabled(true);
    time_ = 0;
    finished_ = false;
    begun_ = true;
    if (!clips.empty()) apply(clips.front(), 0);
}

void Animator::apply(const AnimationClip& clip, float t) {
    GameObject& o = gameObject();
    for (const auto& track : clip.tracks) {
        const std::string& p = track.property;
        if (p == "picture") {
            if (auto* key = step(track, t)) imageOf(o).picture = key->picture;
            continue;
        }
        const float v = sample(track, t);
        // Read afresh for each track, so an "x" track followed by a "y" track keeps both results.
        Vec3 pos = o.localPosition(), scale = o.localScale(), rot = o.localRotation();
        if (p == "x")
            pos.x = v;
        else if (p == "y")
            pos.y = v;
        else if (p == "rotation")
            rot.z = v;
        else if (p == "scaleX")
            scale.x = v;
        else if (p == "scaleY")
            scale.y = v;
        else if (p == "scale")
            scale.x = scale.y = v;
        else if (p == "alpha")
            imageOf(o).color.a = v;
        else if (p == "fill")
            imageOf(o).fill = v;
        o.setLocalPosition(pos);
        o.setLocalScale(scale);
        o.setLocalRotation(rot);
    }
}

void Animator::advance(double seconds) {
    // Summed frame steps drift: an event at 0.5 s must fire on frame 30, and only once.
    constexpr double kEpsilon = 1e-6;
    if (!enabled() || clips.empty() || finished_) return;
    if (!begun_) switchOn();
    const AnimationClip& clip = clips.front();
    const double before = time_;
    time_ += seconds;
    // The floor keeps fmod below from dividing by zero when a clip has no length.
    const double duration = std::max(1e-6f, clip.duration);
    // Events between the last frame and this one, in clip order.
    std::vector<std::string> due;
    for (const auto& e : clip.events)
        if ((e.time > before + kEpsilon || (before == 0 && e.time <= kEpsilon)) &&
            e.time <= time_ + kEpsilon)
            due.push_back(e.operation);
    if (time_ + kEpsilon >= duration) {
        if (clip.loop) {
            // Carries the overshoot into the next round: 1.02 s in a 1 s clip becomes 0.02 s.
            time_ = std::fmod(time_, duration);
        } else {
            time_ = duration;
            finished_ = true;
        }
    }
    world().runHandler("Animator", [&] { apply(clip, static_cast<float>(time_)); });
    // Holds this player alive should an operation below remove it or its object.
    auto self = shared_from_this();
    GameObject* object = owner();
    for (const auto& op : due) {
        if (!object) break;
        bool called = false;
        // Iterates over a copy, since an operation may add or remove components.
        auto components = object->components();
        for (auto& c : components) {
            if (c.get() == this || c->destroyed() || !c->hasOperation(op)) continue;
            c->call(op);
            called = true;
            break;
        }
        if (!called) world().handlerEnded("Animator.event", "operation " + op);
    }
}

}  // namespace engine
