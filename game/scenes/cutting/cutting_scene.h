#pragma once
// The cutting scene's controller, on "Canvas". It shows the chosen fruit's bowl, pieces and
// plate slots, brings the knife in once the fruit is on the board, brings the next button in
// once the last piece is on the plate, and leads on to the juice scene. Everything between
// those steps is done by the items: the drop rules, the knife and the clip endings.
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class CuttingScene : public engine::Component {
    JM_COMPONENT(CuttingScene)
  public:
    // Set in the scene content; all of them are inactive when the scene starts.
    engine::ObjectRef stawberry, cherry, banana, mango, grapes, mulberry;  // fruit groups
    engine::ObjectRef bowlstawberry, bowlcherry, bowlbanana, bowlmango, bowlgrapes, bowlmulberry;
    engine::ObjectRef plate;
    engine::ObjectRef platestawberry, platecherry, platebanana, platemango, plategrapes,
        platemulberry;  // plate slot groups
    engine::ObjectRef knife;

    // Where the arriving knife picture stops and where the next button comes to rest, in the
    // local units of their parents.
    static constexpr float kKnifeArrivedX = -645;
    static constexpr float kNextButtonY = 121;

    void reflect(engine::Reflector& r) override;
    void Start() override;

    void KnifeArrival();
    void ArrivalNextBtn();
    void NextScene();

  private:
    void HandlebowlItems();
    void KnifeArrivalComplete();
    void HandleNextBtn();
};

}  // namespace game
