#pragma once
// The first scene: the loading bar fills for three seconds, then the main menu loads.
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class Splash : public engine::Component {
    JM_COMPONENT(Splash)
  public:
    engine::ObjectRef loadingbar;  // drawn by fill fraction, from where the scene content sets it

    void reflect(engine::Reflector& r) override;
    void Start() override;

  private:
    void LoadMain();
};

}  // namespace game
