#include "game/hints/tween_move_helper.h"

#include "platform/scene/game_object.h"

namespace game {

void TweenMoveHelper::reflect(engine::Reflector& r) {
    reflectCommon(r);
    r.field("EndPoint", EndPoint);
    r.field("islocal", islocal);
    r.field("playOnce", playOnce);
    r.op("PlayTween", this, &TweenMoveHelper::PlayTween);
    r.op("PlayTweenForOnce", this, &TweenMoveHelper::PlayTweenForOnce);
    r.op("SecondPassForOnce", this, &TweenMoveHelper::SecondPassForOnce,
         engine::Visibility::Private);
}

void TweenMoveHelper::Start() {
    if (!playOnce) PlayTween();
}

engine::MotionRequest TweenMoveHelper::moveRequest(engine::Vec3 target) {
    engine::MotionRequest request = commonRequest();
    request.kind = engine::MotionKind::Position;
    request.target = {target.x, target.y, 0};
    request.useTargetZ = false;  // a hint never changes how deep the object sits
    request.local = islocal;
    return request;
}

void TweenMoveHelper::PlayTween() {
    start(moveRequest(EndPoint));
}

void TweenMoveHelper::PlayTweenForOnce() {
    engine::MotionRequest request = moveRequest(EndPoint);
    request.loop = engine::LoopMode::None;
    start(request);
    invoke("SecondPassForOnce", time);
}

// The world position goes in with the same islocal flag as the first target: content that uses
// this routine relies on exactly that pairing.
void TweenMoveHelper::SecondPassForOnce() {
    engine::MotionRequest request = moveRequest(gameObject().position());
    request.loop = engine::LoopMode::None;
    start(request);
}

}  // namespace game
