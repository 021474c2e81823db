/*
 * Turns the numbers a helper holds from scene content into a MotionRequest and hands the finished
 * request to the world's TweenSystem. commonRequest comes first with timing, ease, loop and
 * direction, the helper then sets its own kind and target, and start comes last.
 */
#include "game/hints/hint_helper.h"

#include <string>

#include "platform/motion/tweens.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

void HintHelper::reflectCommon(engine::Reflector& r) {
    r.field("EaseType", EaseType);
    r.field("loopType", loopType);
    r.field("toTransform", toTransform);
    r.field("time", time);
    r.field("delay", delay);
}

void HintHelper::reportBadSetting(const char* setting, int value, const char* fallback) {
    log(std::string(typeName()) + " on \"" + gameObject().path() + "\": " + setting + " " +
        std::to_string(value) + " is not one of its values; using " + fallback);
}

engine::MotionRequest HintHelper::commonRequest() {
    engine::MotionRequest request;
    request.duration = time;
    request.delay = delay;
    if (auto curve = engine::easeFromStored(EaseType)) {
        request.ease = *curve;
    } else {
        reportBadSetting("EaseType", EaseType, "linear");
        request.ease = engine::Ease::linear;
    }
    // The range is checked before the cast, with ToAndFro as the upper bound: a mode placed after
    // it would be refused here until the bound moves.
    if (loopType >= 0 && loopType <= static_cast<int>(engine::LoopMode::ToAndFro)) {
        request.loop = static_cast<engine::LoopMode>(loopType);
    } else {
        reportBadSetting("loopType", loopType, "none");
        request.loop = engine::LoopMode::None;
    }
    // Only 1 means "from"; a 2 is logged and plays as "to".
    if (toTransform != 0 && toTransform != 1) reportBadSetting("toTransform", toTransform, "to");
    request.from = toTransform == 1;
    return request;
}

void HintHelper::start(const engine::MotionRequest& request) {
    world().system<engine::TweenSystem>().startMotion(gameObject(), request);
}

}  // namespace game
