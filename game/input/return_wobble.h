#pragma once
// What a child sees and hears when a dragged item goes back to its place without landing
// anywhere: a soft "boing" and a short jelly wobble where it lands, so a drop that missed looks
// like the item tried, not like nothing happened. It only squashes the item's scale about its
// own and puts that back exactly when it is done. An item that something took notice of on its
// way (a bowl, the jug, a fruit under the knife) was not a miss, whatever that made of it.
#include "platform/scene/component.h"
#include "platform/scene/math.h"

namespace game {

class ReturnWobble : public engine::Component {
    JM_COMPONENT(ReturnWobble)
  public:
    static constexpr double kSeconds = 0.45;
    static constexpr float kSquash = 0.09f;        // at its widest, a tenth wider and flatter
    static constexpr float kMinTravelPixels = 40;  // a tap that barely moved the item is no drop
    static constexpr const char* kClip = "sounds/slip_back.wav";
    static constexpr float kVolume = 0.5f;

    // The item is picked up: a wobble still going stops with the scale as it was.
    static void pickedUp(engine::GameObject& item);
    // The item went back to its place from `travelled` canvas pixels away, from nothing.
    static void missed(engine::GameObject& item, float travelled);

    void Update() override;
    bool wobbling() const { return since_ >= 0; }

  private:
    void begin();
    void finish();
    engine::Vec3 rest_{};
    double since_ = -1;
};

}  // namespace game
