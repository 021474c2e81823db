#pragma once
// The operations animation clips call when they end: in the cutting scene the knife comes
// back and the next piece is armed, and after the last cut the plate comes in; in the juice
// scene the sugar and ice animations finish.
#include <string_view>

#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class HandleAnimation : public engine::Component {
    JM_COMPONENT(HandleAnimation)
  public:
    engine::ObjectRef knife;  // the cutting scene's knife item

    void reflect(engine::Reflector& r) override;

    // Cutting scene.
    void CompleteStawberry1();
    void CompleteStawberry3();
    void CompleteCherry7();
    void CompleteCherry6();
    void CompleteCherry5();
    void CompleteCherry1();
    void CompleteCherry3();
    void CompleteBanana1();
    void CompleteBanana2();
    void Mango1();
    void Mango2();
    void CompleteGrapes();
    void CompleteMulberyLeaf();
    void CompleteMulbery1();
    void CompleteMulbery2();
    void PlateArrival();
    void HandleDragOnPlateArrival();
    // Juice scene.
    void CompleteSugar();
    void CompleteIce();

  private:
    // Cutting-scene steps shared by several clip endings.
    void knifeBack();
    void knifeAway();
    struct Leaves {
        bool knife = false;
        bool dropTarget = false;
    };
    void settle(std::string_view piece, Leaves leaves);
};

}  // namespace game
