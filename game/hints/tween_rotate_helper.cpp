/*
 * Start() sends one rotation request: the settings shared by the hint helpers, with the kind, the
 * target angles and the z flag filled in here.
 */
#include "game/hints/tween_rotate_helper.h"

namespace game {

void TweenRotateHelper::reflect(engine::Reflector& r) {
    reflectCommon(r);
    r.field("EndingRotation", EndingRotation);
    r.op("PlayTween", this, &TweenRotateHelper::PlayTween, engine::Visibility::Private);
}

void TweenRotateHelper::Start() {
    PlayTween();
}

void TweenRotateHelper::PlayTween() {
    engine::MotionRequest request = commonRequest();
    request.kind = engine::MotionKind::Rotation;
    request.target = EndingRotation;
    request.useTargetZ = true;
    start(request);
}

}  // namespace game
