#pragma once
// Shows the picture drawn for the fruit the child chose in place of the object's own: an
// instruction that pictures the fruit on the board, whichever it is. Each entry of `pictures`
// is "fruit=picture"; a fruit with no entry keeps the object's own picture.
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace game {

class FruitPicture : public engine::Component {
    JM_COMPONENT(FruitPicture)
  public:
    std::vector<std::string> pictures;

    void reflect(engine::Reflector& r) override { r.field("pictures", pictures); }
    void Awake() override;
};

}  // namespace game
