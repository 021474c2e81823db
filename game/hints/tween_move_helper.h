#pragma once
// Moves its object towards (or from) a point from the moment the object starts.
#include "game/hints/hint_helper.h"

namespace game {

class TweenMoveHelper : public HintHelper {
    JM_COMPONENT(TweenMoveHelper)
  public:
    enum class ToTransform { MoveTo = 0, MoveFrom = 1 };

    engine::Vec3 EndPoint{};  // only x and y are used
    bool islocal = false;     // EndPoint is in the parent's coordinates
    bool playOnce = false;    // when set, nothing moves until content calls PlayTween

    void reflect(engine::Reflector& r) override;
    void Start() override;

    void PlayTween();
    // One pass without a loop, a wait of one pass, then a second pass towards (or from) where the
    // object stands in the world at that moment.
    void PlayTweenForOnce();

  private:
    engine::MotionRequest moveRequest(engine::Vec3 target);
    void SecondPassForOnce();
};

}  // namespace game
