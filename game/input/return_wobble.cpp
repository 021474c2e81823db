/*
 * Plays a cue and a fading squash on an item after a missed drop. since_ is both the start time
 * and the running flag: begin sets it, Update scales from rest_ until kSeconds have passed, and
 * finish restores rest_ and sets it to -1.
 */
#include "game/input/return_wobble.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/scene/game_object.h"
#include "platform/scene/world.h"

namespace game {

void ReturnWobble::pickedUp(engine::GameObject& item) {
    if (ReturnWobble* wobble = item.tryGet<ReturnWobble>(); wobble && wobble->wobbling())
        wobble->finish();
}

void ReturnWobble::missed(engine::GameObject& item, float travelled) {
    if (travelled < kMinTravelPixels) return;
    ReturnWobble* wobble = item.tryGet<ReturnWobble>();
    if (!wobble) wobble = &item.add<ReturnWobble>();
    wobble->begin();
}

void ReturnWobble::begin() {
    // A miss during a wobble restarts the clock but keeps rest_, since the current scale is
    // already squashed.
    if (!wobbling()) rest_ = gameObject().localScale();
    since_ = world().time();
    engine::playCue(gameObject(), kClip, kVolume);
}

void ReturnWobble::Update() {
    if (!wobbling()) return;
    const double t = world().time() - since_;
    if (t >= kSeconds) return finish();
    // Two and a half swings, fading: wide and flat, then tall and thin, and settling.
    const double k = t / kSeconds;
    // At k = 0.1 the sine is 1 and the fade 0.81, so swing is about 0.073.
    const float swing =
        kSquash * static_cast<float>(std::sin(k * 5 * 3.14159265358979) * (1 - k) * (1 - k));
    gameObject().setLocalScale({rest_.x * (1 + swing), rest_.y * (1 - swing), rest_.z});
}

void ReturnWobble::finish() {
    gameObject().setLocalScale(rest_);
    since_ = -1;
}

}  // namespace game
