#pragma once
// Grows or shrinks its object towards (or from) a pair of scale factors from the moment the
// object starts.
#include "game/hints/hint_helper.h"

namespace game {

class TweenScaleHelper : public HintHelper {
    JM_COMPONENT(TweenScaleHelper)
  public:
    enum class ToTransform { ScaleTo = 0, ScaleFrom = 1 };

    engine::Vec3 EndPoint{};  // scale factors; only x and y are used

    void reflect(engine::Reflector& r) override;
    void Start() override;

    void PlayTween();
};

}  // namespace game
