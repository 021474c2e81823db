#pragma once
// The component whose operations animation clips call when they end, by name. Each scene adds
// its own endings through its entry (in the cutting scene the knife comes back and the next
// piece is armed, and after the last cut the plate comes in; in the juice scene the sugar and
// ice clips finish).
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class HandleAnimation : public engine::Component {
    JM_COMPONENT(HandleAnimation)
  public:
    engine::ObjectRef knife;  // the cutting scene's knife item

    void reflect(engine::Reflector& r) override;
};

}  // namespace game
