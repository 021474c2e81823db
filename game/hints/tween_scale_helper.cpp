/*
 * Start() sends one scale request, built on the settings shared by the hint helpers.
 */
#include "game/hints/tween_scale_helper.h"

namespace game {

void TweenScaleHelper::reflect(engine::Reflector& r) {
    reflectCommon(r);
    r.field("EndPoint", EndPoint);
    r.op("PlayTween", this, &TweenScaleHelper::PlayTween);
}

void TweenScaleHelper::Start() {
    PlayTween();
}

void TweenScaleHelper::PlayTween() {
    engine::MotionRequest request = commonRequest();
    request.kind = engine::MotionKind::Scale;
    // An EndPoint of (2, 3, 9) gives the target (2, 3, 0); the 0 only fills the place.
    request.target = {EndPoint.x, EndPoint.y, 0};
    request.useTargetZ = false;  // z scale stays as it is
    start(request);
}

}  // namespace game
