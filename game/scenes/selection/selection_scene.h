#pragma once
// The selection scene's controller, on "Canvas". It arms and disarms the bowl target of a held
// piece, and decides what a piece that reached the bowl does: the first piece chooses the fruit
// and freezes the others; the last one stores the choice and brings in the next button.
#include "platform/scene/component.h"

namespace game {

class SelectionScene : public engine::Component {
    JM_COMPONENT(SelectionScene)
  public:
    void reflect(engine::Reflector& r) override;
    void Start() override;

    void HandleColliderEnable(engine::GameObject& obj);
    void HandleColliderDisable(engine::GameObject& obj);
    void Handlebowlitems(engine::GameObject& bowlitem);
    void NextScene();

  private:
    void ArrivalNextBtn();
    void NextBtnReached();
    // Removing something that is already gone changes nothing and the step goes on.
    void removeIfPresent(const std::string& name);
};

}  // namespace game
