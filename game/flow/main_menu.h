#pragma once
// The main menu. Until a grown-up has answered the privacy prompt once on this device, the prompt
// is all there is; after that the title and the play button slide in, the jug's juice sloshes,
// and the rate-us and privacy-policy buttons wake up when the play button has arrived. Every way
// out of the game, and the grown-ups' corner, waits behind the grown-ups' gate.
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

namespace game {

class MainMenu : public engine::Component {
    JM_COMPONENT(MainMenu)
  public:
    // Scene content; the controller never assigns them.
    engine::ObjectRef privacypolicypanel;  // inactive when the scene starts
    engine::ObjectRef rateus;              // its button is off when the scene starts
    engine::ObjectRef privacypolicy;       // its button is off when the scene starts

    void reflect(engine::Reflector& r) override;
    void Start() override;
    void Update() override;

    void Play();
    void RateUs();
    void ShowPrivacyPolicyBtn();
    void HandleYes();
    void HandleNo();
    void ShowGrownUpsCorner();

  private:
    void StartMenu();
    void HandleJugJuice1();
    void HandleJugJuice2();
    void HandleJugJuice3();
    void HandleJugJuice4();
    void HandlePlay();
    // One step of the jug picture cycle.
    void SwitchJugLayers(const char* off, const char* on, const char* next);

    bool questionMirrored_ = false;
};

}  // namespace game
