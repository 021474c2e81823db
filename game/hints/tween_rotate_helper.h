#pragma once
// Turns its object towards (or from) a set of angles from the moment the object starts.
#include "game/hints/hint_helper.h"

namespace game {

class TweenRotateHelper : public HintHelper {
    JM_COMPONENT(TweenRotateHelper)
  public:
    enum class ToTransform { RotateTo = 0, RotateFrom = 1 };

    engine::Vec3 EndingRotation{};  // degrees about x, y and z

    void reflect(engine::Reflector& r) override;
    void Start() override;

  private:
    void PlayTween();
};

}  // namespace game
